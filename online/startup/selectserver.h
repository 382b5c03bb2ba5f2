#pragma once
// selectserver: the language and server chooser of the first scene. With a
// stored choice (box key "selectServer") it applies it and goes on to the
// pre-title loader; on a first start it shows the language column, then the
// server column, then the start button, and stores what the player picked.
// Its art ships with the application (the packs are not there yet).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/initscene.h"
#include "online/startup/startup_art.h"
#include "online/startup/startup_services.h"
#include "platform/app/owner_scope.h"
#include "platform/display/node.h"

namespace plat {
class Runtime;
}

namespace ov {

inline constexpr const char* kBeforeTitleScene = "scene.beforetitlescene";

class SelectServer : public std::enable_shared_from_this<SelectServer> {
public:
    struct Settings {
        std::optional<int> language;  // 1 Korean, 2 English
        std::optional<int> server;  // 3 ASIA, 4 GLOBAL
    };
    // One language or server button: its value, background and text.
    struct Choice {
        int value = 0;
        std::shared_ptr<plat::Group> group;
        std::shared_ptr<plat::DisplayObject> bg, textObj;
    };

    static std::shared_ptr<SelectServer> create(StartupServices& services);

    // Reads the stored choice; builds the chooser screen only without one.
    void initialize();
    // The first scene calls it once it is shown.
    void onShow();
    void refresh();
    void pickLanguage(int language);
    void pickServer(int server);
    // The start button's release.
    void start();

    const std::string& status() const { return status_; }
    const Settings& settings() const { return settings_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const std::vector<Choice>& languageButtons() const { return languages_; }
    const std::vector<Choice>& serverButtons() const { return servers_; }
    const std::shared_ptr<plat::Group>& serverGroup() const { return serverGroup_; }
    const std::shared_ptr<plat::Button>& startButton() const { return startButton_; }

private:
    explicit SelectServer(StartupServices& services);
    void build();
    void pickForDevelopment();
    Choice makeChoice(plat::Group& parent, int value, const char* frame, const char* label, double x, double y,
                      double textDx, double fontSize, void (SelectServer::*pick)(int));
    void paint(Choice& choice, bool picked, const char* outFrame, const char* pressFrame);

    StartupServices& services_;
    plat::Runtime& runtime_;
    StartupArt art_;
    std::string status_;
    Settings settings_;
    std::shared_ptr<plat::Group> display_obj_, languageGroup_, serverGroup_;
    std::vector<Choice> languages_, servers_;
    std::shared_ptr<plat::Button> startButton_;
    bool started_ = false;
    plat::OwnerScope scope_;
};

// The chooser as the first scene hosts it.
class SelectServerChooser : public StartChooser {
public:
    explicit SelectServerChooser(StartupServices& services);
    std::shared_ptr<plat::DisplayObject> view() override { return chooser_->display_obj(); }
    void onShow() override { chooser_->onShow(); }
    SelectServer& chooser() { return *chooser_; }

private:
    std::shared_ptr<SelectServer> chooser_;
};

}  // namespace ov
