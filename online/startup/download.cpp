/*
 * Drives a chain of asynchronous steps that installs packs in ascending order. run compares the
 * recorded version with the target and hands the next number to download; the HTTP events reach
 * onEvent, a checked file goes through unCompress to onUnpacked, and that records the version and
 * calls run again. A failure ends in an alert whose button re-enters download for the same
 * version. The object must be held by a shared_ptr, because the callbacks keep weak pointers and
 * do nothing once it is gone.
 */
#include "online/startup/download.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/console.h"
#include "core/game_context.h"
#include "core/main.h"
#include "core/ui/sheetcache.h"
#include "online/startup/startup_art.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"

namespace ov {

namespace {

struct Texts {
    const char* firstLine;
    const char* errorTitle;
    const char* errorText;  // %s: a plain reason, no host or path
    const char* errorButton;
    const char* unpacking;
};

const Texts kKorean{"다운로드 준비중입니다...", "네트워크 오류",
                    "다운로드에 실패했습니다. 리소스 다운로드를 재시도합니다. \n[에러메세지]\n%s", "확인",
                    "압축을 풀고 설치하는 중입니다. 종료하지 말고 기다려 주세요......"};
const Texts kEnglish{"Preparing to download ...", "Network error",
                     "Download failed. Retry downloading resources. \n[error message]\n%s", "Confirm",
                     "Unpacking and installing. Please do not quit......"};

// Each pair holds Korean at index 0 and English at index 1. randomFlavour draws from 1 to 13, so a
// change in the number of rows has to be made there too.
const std::array<std::array<const char*, 2>, 13> kFlavours{{
    {"멜 메다흐가 다이어리를 집필하는 중...", "Mel Medach is writing a diary ..."},
    {"편견과 시련이 공주님의 운명을 희롱하는 중...", "Prejudice and trials are mocking the princess's fate ..."},
    {"리젯의 과거를 재구성하는 중...", "Reconstructing Dadazed past ..."},
    {"Ostravine -Ostravine 를 녹음하는 중...", "Recording Ostravine ..."},
    {"아지트의 가구를 배치하는 중...", "Placing furniture of Homebase ..."},
    {"에드가 남매가 우편물을 수집하는 중...", "Edgar and his brother are collecting mail ..."},
    {"마을 카타르의 아이들이 희망을 가지는 중...", "Children in village Vuvuza are hoping for ..."},
    {"시온의 머리결을 풍성하게 만드는 중...", "Making the head of Zion richer ..."},
    {"디가 분노하며 리젯의 방을 청소하는 중...", "D is raging and cleaning Dadazed's room ..."},
    {"엘브매그의 마차를 마력으로 생성하는 중...", "Generating an Rovazo wagon by horsepower ..."},
    {"네드의 토끼가면을 생성하는 중...", "Generating Dodo's Rabbit Mask ..."},
    {"제나가 멋진 것이 가득담긴 뽑기 상자에 마력을 담는 중...",
     "Dirud is putting magic on a raffle box full of cool stuff ..."},
    {"TeamO.R.V 멤버들을 갈아넣는 중...", "TeamO.R.V members are working very hard ..."},
}};

struct Background {
    const char* frame;
    double x, y;
};
// The first entry is what initialize places; download then draws one of the four for each pack,
// with its position. The range in download repeats the count.
const std::array<Background, 4> kBackgrounds{{
    {"ostravine_sd", 592, 321},
    {"bg_loading_back2", 592, 321},
    {"bg_loading_back3", 592, 321},
    {"ostravine_b", 640, 271},
}};

// The reasons the alert shows; the details (hosts, paths) go to the log.
const char* const kNoAnswer = "no answer from the resource server";
const char* const kUnpackFailed = "the resource pack could not be installed";

// Every language other than 1 reads the English texts.
const Texts& textsFor(int language) { return language == 1 ? kKorean : kEnglish; }

// Replaces the first %s by plain text search rather than by printf, so a percent sign inside the
// value stays as it is.
std::string fill(const char* pattern, const std::string& value) {
    std::string text = pattern;
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// A resource pack is a ZIP archive; anything else (an error page) is no pack.
bool looksLikeZip(const std::string& path) {
    // A file shorter than four bytes, or one that cannot be opened, fails the read and is no pack.
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    // Bytes 3 and 4 after "PK" open a normal archive with its first entry; 5 and 6 are the end
    // record, which comes first when the archive has no entries.
    return magic[0] == 'P' && magic[1] == 'K' && ((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6));
}

}  // namespace

// The constructor is private, which rules out make_shared. Shared ownership is required: without
// it weak_from_this yields an empty pointer and no callback would get through.
std::shared_ptr<Download> Download::create(StartupServices& services) {
    return std::shared_ptr<Download>(new Download(services));
}

// Both references are kept without ownership, so the services and the runtime have to outlive the
// downloader.
Download::Download(StartupServices& services) : services_(services), runtime_(services.context.runtime()) {}

Download::~Download() { cancelWork(); }

std::optional<std::string> Download::baseName(int version) {
    if (version < kFirstNamedVersion || version > kLastNamedVersion) return std::nullopt;
    char name[40];
    std::snprintf(name, sizeof name, "ostravine_resouces_v%02d", version);  // kept as the packs are named
    return std::string(name);
}

// Version 43 in language 2 gives "ostravine_resouces_v43_eng.zip", in language 1
// "ostravine_resouces_v43.zip".
std::optional<std::string> Download::fileName(int version, int language) {
    std::optional<std::string> base = baseName(version);
    if (!base) return std::nullopt;
    return *base + (language == 2 ? "_eng.zip" : ".zip");
}

// May be called again: the old screen and any running transfer go first, then a new screen is
// built.
void Download::initialize() {
    removeAll();
    // The language is read here and kept. Texts and pack names follow this copy, so a later change
    // at the gateway takes effect with the next initialize.
    language_ = services_.gateway.getLanguage();
    art_ = StartupArt::load(services_.context, language_);
    display_ = std::make_shared<plat::Group>();
    display_->setVisible(false);
    bg_ = art_.frame(*display_, kBackgrounds[0].frame, kBackgrounds[0].x, kBackgrounds[0].y);
    art_.frame(*display_, MODE_IPHONE ? "loadingspeech_booster_iphon" : "loadingspeech_booster", 196, 152);
    art_.frame(*display_, "bg_loading", 301, 484)->setAnchor(0, 0);
    cover_ = art_.frame(*display_, "bg_loading_on", 616, 544);
    // The cover hangs by its right end, so reducing its x scale uncovers the bar beneath from the
    // left.
    cover_->setAnchor(1, 0.5);
    TextLook percent;
    percent.color = {241, 215, 121};
    percentNode_ = placeText(*display_, "100%", 513, 565, percent);
    percentNode_->setAnchor(1, 0.5);
    art_.frame(*display_, "bg_loadingtext", 480, 521)->setScale(2, 2);
    textNode_ = placeText(*display_, textsFor(language_).firstLine, 480, 521);
    art_.frame(*display_, "bg_loading_logo", 827, 72)->setScale(0.6, 0.6);
    art_.frame(*display_, "bg_loading_teamorv", 81, 580);
    percentText_ = "100%";
    coverScale_ = 1;
    flavourText_ = textsFor(language_).firstLine;
    background_ = kBackgrounds[0].frame;
    runtime_.stage().insert(display_);
}

bool Download::shown() const { return display_ && display_->isVisible(); }

// Target and continuation are stored because onUnpacked calls run again with them after each
// installed pack.
void Download::run(double target, StartupAction next) {
    targetResourceVersion_ = target;
    nextFunc_ = std::move(next);
    std::optional<double> installed = services_.gateway.getResourceVersion();
    // With no recorded version the chain starts at pack 42, whatever the target is.
    if (!installed) return download(kResourceStart);
    // One pack per pass: with 43 installed and a target of 45 this fetches 44, the next pass
    // fetches 45, and the pass after that falls through to the continuation.
    if (*installed < target) return download(static_cast<int>(*installed) + 1);
    if (display_) display_->setVisible(false);
    // Called through a local copy, so the function being executed stays alive even if the
    // continuation starts another run or releases this object.
    StartupAction continuation = nextFunc_;
    if (continuation) continuation();
}

void Download::download(int version) {
    // Earlier work is dropped before anything new starts, so there is one transfer at a time and a
    // late event of the old one cannot mix in.
    cancelWork();
    if (!display_) initialize();
    display_->setVisible(true);
    const Background& bg = kBackgrounds[static_cast<std::size_t>(runtime_.random().range(1, 4) - 1)];
    background_ = bg.frame;
    art_.showFrame(*bg_, bg.frame);
    bg_->setPosition(bg.x, bg.y);

    std::optional<std::string> name = fileName(version, language_);
    // Versions outside 30 to 50 end here. kLastNamedVersion has to grow before a target above 50
    // can be reached.
    if (!name) return failed(version, "no resource pack is named for version " + std::to_string(version));
    plat::HttpClient* http = runtime_.http();
    plat::check(http != nullptr, "no HTTP client installed");
    std::string file = (std::filesystem::path(runtime_.device().temporaryDirectory()) / *name).string();
    plat::HttpRequest request;
    // The whole seconds in the query make the address differ from one try to the next, so a cache
    // that goes by the full address does not answer with an older copy.
    request.url = runtime_.settings().text("resourceServerUrl") + *name +
                  "?a=" + plat::numberToText(std::floor(deviceEpochSeconds()));
    request.headers["ACCEPT-ENCODING"] = "";
    request.wantProgress = true;
    request.timeoutSeconds = 10000;
    // The body goes straight to this file, and the callback captures the same path for the check
    // and the unpacking.
    request.downloadPath = file;
    // The record gets the pack's name alone, without the server's address.
    services_.system.record("http", "GET " + *name);
    std::weak_ptr<Download> self = weak_from_this();
    request_ = http->request(scope_, std::move(request), [self, version, file](const plat::HttpEvent& event) {
        if (auto alive = self.lock()) alive->onEvent(event, version, file);
    });
}

// Began is ignored and Progress moves the bar; any other phase is taken as the end of the request.
void Download::onEvent(const plat::HttpEvent& event, int version, const std::string& file) {
    if (event.phase == plat::HttpPhase::Began) return;
    if (event.phase == plat::HttpPhase::Progress) return onProgress(event);
    // The request is over, so its id is forgotten before any branch below can lead to cancelWork.
    request_.reset();
    if (event.isError) {
        // The transport's words name hosts and files: the log gets them, the player a plain reason.
        consolePrint("downloading pack " + std::to_string(version) + " failed: " + event.errorText);
        return failed(version, kNoAnswer);
    }
    // The status is judged before the content; a 404 shows the player "HTTP 404".
    if (event.status < 200 || event.status >= 300) return failed(version, "HTTP " + std::to_string(event.status));
    if (!looksLikeZip(file)) {
        std::filesystem::remove(file);
        return failed(version, "the server's answer is not a resource pack");
    }
    // Set here as well as in onProgress, since a transfer of unknown size never moved the bar.
    setPercent(100, 0.000001);
    setFlavour(textsFor(language_).unpacking);
    std::weak_ptr<Download> self = weak_from_this();
    // The pause lets the unpacking text appear before extraction begins. The handle is kept so
    // that cancelWork can stop an unpacking that has not started yet.
    unpackDelay_ = runtime_.app().performWithDelay(scope_, 200, [self, file, version](const plat::TimerEvent&) {
        if (auto alive = self.lock()) alive->unCompress(file, version);
    });
}

void Download::onProgress(const plat::HttpEvent& event) {
    // Without a known size there is no percentage, and a zero would be divided by below.
    if (event.bytesEstimated <= 0) return;
    int percent = static_cast<int>(
        std::floor(static_cast<double>(event.bytesTransferred) / static_cast<double>(event.bytesEstimated) * 100));
    // The line changes with each progress event that carries a size. For 512 of 2048 bytes the
    // label reads 25% and the cover keeps a scale of 0.75.
    randomFlavour();
    setPercent(percent, 1 - percent / 100.0);
}

// Attempts count from 1, and each download starts the count afresh.
void Download::unCompress(const std::string& file, int version) { startExtraction(file, version, 1); }

void Download::startExtraction(const std::string& file, int version, int attempt) {
    std::weak_ptr<Download> self = weak_from_this();
    // Packs share the documents directory with the game's own state: they may
    // not replace a box, the device id or the saved id.
    plat::ZipLimits limits;
    limits.isReserved = plat::isGameStateName;
    // The assignment destroys the job of the previous attempt, so it must not run inside that
    // job's own callback.
    extraction_ = std::make_unique<plat::ZipExtraction>(
        runtime_.app(), file, runtime_.device().documentsDirectory(),
        [self, file, version, attempt](const plat::ZipResult& result) {
            if (auto alive = self.lock()) alive->onUnpacked(result, file, version, attempt);
        },
        std::move(limits));
}

void Download::onUnpacked(const plat::ZipResult& result, const std::string& file, int version, int attempt) {
    std::weak_ptr<Download> self = weak_from_this();
    if (!result.ok) {
        consolePrint("unpacking " + file + " failed: " + result.error);
        // Attempts 1 and 2 schedule another; the third failure goes on to the alert.
        if (attempt < kUnpackAttempts) {
            // Repeated at once (next frame, off the job's own report); bounded,
            // so a broken pack ends at the player's alert instead of a loop.
            runtime_.app().performWithDelay(scope_, 1, [self, file, version, attempt](const plat::TimerEvent&) {
                if (auto alive = self.lock()) alive->startExtraction(file, version, attempt + 1);
            });
            return;
        }
        // The archive is deleted before the alert, so the retry works on a newly fetched file. The
        // error_code form keeps a failed deletion from throwing.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return failed(version, kUnpackFailed);
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // What the pack brings is read anew by the sheets made from now on.
    forgetSharedSheets();
    randomFlavour();
    StartupGateway& gateway = services_.gateway;
    // The version is recorded after the unpacking has succeeded and before run reads it again. If
    // the program stops earlier, the same pack is fetched once more at the next start.
    gateway.setResourceVersion(version);
    gateway.saveResourceBox();
    services_.system.record("startup", "pack " + std::to_string(version) + " installed");
    // Deferred because run may reach cancelWork, which destroys the extraction job whose callback
    // is still executing here.
    runtime_.app().performWithDelay(scope_, 1, [self](const plat::TimerEvent&) {
        if (auto alive = self.lock()) alive->run(alive->targetResourceVersion_, alive->nextFunc_);
    });
}

// Nothing is retried until the player presses the button. It goes to download directly, as the
// recorded version has not changed.
void Download::failed(int version, const std::string& error) {
    const Texts& texts = textsFor(language_);
    std::weak_ptr<Download> self = weak_from_this();
    services_.system.record("startup", "pack " + std::to_string(version) + " failed");
    services_.system.alert(texts.errorTitle, fill(texts.errorText, error), texts.errorButton, [self, version] {
        if (auto alive = self.lock()) alive->download(version);
    });
}

// The text is kept even without a screen, so flavourText answers in either case.
void Download::setFlavour(const std::string& text) {
    flavourText_ = text;
    if (textNode_) showText(*textNode_, text);
}

void Download::randomFlavour() {
    const auto& pair = kFlavours[static_cast<std::size_t>(runtime_.random().range(1, 13) - 1)];
    setFlavour(pair[language_ == 1 ? 0 : 1]);
}

// coverScale is the part of the bar still hidden: 1 at the start, close to 0 when complete.
void Download::setPercent(int percent, double coverScale) {
    percentText_ = std::to_string(percent) + "%";
    coverScale_ = coverScale;
    if (percentNode_) showText(*percentNode_, percentText_);
    if (cover_) cover_->setXScale(coverScale);
}

// Each step tolerates having nothing to stop, so this can be called at any stage and more than
// once.
void Download::cancelWork() {
    if (request_ && runtime_.http()) runtime_.http()->cancel(*request_);
    request_.reset();
    unpackDelay_.cancel();
    extraction_.reset();
}

// Work stops before the nodes go. The cleared pointers make setFlavour and setPercent skip
// drawing, and the empty display_ makes the next download build a new screen.
void Download::removeAll() {
    cancelWork();
    if (display_) display_->removeSelf();
    display_.reset();
    bg_ = cover_ = percentNode_ = textNode_ = nullptr;
}

}  // namespace ov
