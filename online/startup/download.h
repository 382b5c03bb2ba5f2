#pragma once
// download: the resource-pack downloader. Brings the installation from the
// pack version it has up to the version the status file demands, one pack
// after another (fetch, check, unpack into the documents directory, record
// the version in the "resource" box), showing its own screen above the
// scenes while it works. An interrupted run resumes with the next pack.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/startup/startup_art.h"
#include "online/startup/startup_services.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/archive/zip_extractor.h"
#include "platform/display/node.h"
#include "platform/net/http.h"

namespace plat {
class Runtime;
}

namespace ov {

class Download : public std::enable_shared_from_this<Download> {
public:
    static constexpr int kResourceStart = 42;
    static constexpr int kFirstNamedVersion = 30;
    static constexpr int kLastNamedVersion = 50;
    // Immediate repeats of an unpacking that failed, before the player is told.
    static constexpr int kUnpackAttempts = 3;

    static std::shared_ptr<Download> create(StartupServices& services);
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    // Pack base name of a version ("ostravine_resouces_v43"); nothing outside 30..50.
    static std::optional<std::string> baseName(int version);
    // The pack's file name for a language (2 English: "_eng.zip", else ".zip").
    static std::optional<std::string> fileName(int version, int language);

    // Builds the hidden screen in the texts of the current language.
    void initialize();
    // Fetches the next missing pack, or hides the screen and runs next.
    void run(double target, StartupAction next);
    void download(int version);
    void unCompress(const std::string& file, int version);
    // Removes the screen (the loader, when it leaves for the title).
    void removeAll();

    // What the screen shows.
    bool shown() const;
    const std::string& percentText() const { return percentText_; }
    double coverScale() const { return coverScale_; }
    const std::string& flavourText() const { return flavourText_; }
    const std::string& background() const { return background_; }
    const std::shared_ptr<plat::Group>& display() const { return display_; }

private:
    explicit Download(StartupServices& services);
    void onEvent(const plat::HttpEvent& event, int version, const std::string& file);
    void onProgress(const plat::HttpEvent& event);
    void startExtraction(const std::string& file, int version, int attempt);
    void onUnpacked(const plat::ZipResult& result, const std::string& file, int version, int attempt);
    // The error alert; its button fetches the same version again.
    void failed(int version, const std::string& error);
    void setFlavour(const std::string& text);
    void randomFlavour();
    void setPercent(int percent, double coverScale);
    void cancelWork();

    StartupServices& services_;
    plat::Runtime& runtime_;
    int language_ = 2;
    double targetResourceVersion_ = 0;
    StartupAction nextFunc_;

    StartupArt art_;
    std::shared_ptr<plat::Group> display_;
    std::shared_ptr<plat::DisplayObject> bg_, cover_, percentNode_, textNode_;
    std::string percentText_ = "100%";
    double coverScale_ = 1;
    std::string flavourText_, background_;

    std::optional<plat::HttpRequestId> request_;
    std::unique_ptr<plat::ZipExtraction> extraction_;
    plat::TimerHandle unpackDelay_;
    plat::OwnerScope scope_;
};

}  // namespace ov
