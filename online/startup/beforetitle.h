#pragma once
// beforetitle: the pre-title loader. Runs the start-up chain from the stored
// language and server choice to the first playable screen: status check,
// resource packs, data tables, log-in with the device key (sign-up and a
// second log-in on a first install), the player state, then fresh live
// popup and busy overlay and the opening cut-scene once, or the title.
// Its background and status line are drawn above the scenes.

#include <memory>
#include <string>

#include "online/startup/checkstatus.h"
#include "online/startup/download.h"
#include "online/startup/startup_art.h"
#include "online/startup/startup_services.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"

namespace plat {
class Runtime;
}

namespace ov {

inline constexpr const char* kTitleScene = "scene.titlescene.titlescene";
inline constexpr const char* kEventScene = "scene.eventscene";

class BeforeTitle : public std::enable_shared_from_this<BeforeTitle> {
public:
    static constexpr double kFlavourIntervalMs = 3000;
    static constexpr double kRedownloadDelayMs = 90000;
    static constexpr int kFlavourCount = 10;

    static std::shared_ptr<BeforeTitle> create(StartupServices& services);
    ~BeforeTitle();
    BeforeTitle(const BeforeTitle&) = delete;
    BeforeTitle& operator=(const BeforeTitle&) = delete;

    // Takes the texts of the current language; builds the hidden screens.
    void initialize();
    // Starts the chain; next enters the title.
    void run(StartupAction next);
    // A development start that has its own next step (dev.battle) goes on to it past an unseen opening.
    void skipOpening() { skipOpening_ = true; }
    void setText(const std::string& text);
    // The flavour rotation and the 90 s re-download timer.
    void runText();
    // Data tables, then the log-in with {username, password}.
    void login(const plat::Json& credentials);
    void loginSuccessed(const plat::Json& reply);
    void gotoTitle(const plat::Json& reply);
    // The re-download button's release.
    void redownload();
    void removeAll();

    // What the screen shows.
    bool shown() const;
    const std::string& text() const { return text_; }
    bool textShown() const;
    bool redownloadShown() const;
    Download& download() { return *download_; }
    const std::shared_ptr<plat::Group>& display() const { return display_; }
    const std::shared_ptr<plat::Button>& redownloadButton() const { return redownloadButton_; }
    bool leftForTitle() const { return leftForTitle_; }

private:
    explicit BeforeTitle(StartupServices& services);
    plat::Json credentials() const;
    void stopRotation();

    StartupServices& services_;
    plat::Runtime& runtime_;
    int language_ = 2;
    StartupAction nextFunc_;
    std::shared_ptr<CheckStatus> checkStatus_;
    std::shared_ptr<Download> download_;

    StartupArt art_;
    std::shared_ptr<plat::Group> display_, redownGroup_;
    std::shared_ptr<plat::Button> redownloadButton_;
    std::shared_ptr<plat::DisplayObject> textNode_;
    std::string text_;
    plat::TimerHandle redownloadTimer_, flavourTimer_, preloadTimer_, titleTimer_;
    // Only one log-in may leave for the title (the re-download button can
    // start a second one while the first is still loading).
    bool leftForTitle_ = false;
    bool skipOpening_ = false;
    // Bumped by the re-download button: replies of earlier log-ins are ignored.
    int loginRound_ = 0;
    plat::OwnerScope scope_;
};

}  // namespace ov
