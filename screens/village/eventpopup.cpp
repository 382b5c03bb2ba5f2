/*
 * Runs through the server's notice banners one at a time. initialize() reads the list from the box
 * and starts the picture downloads; show() reads the player's marks and begins at position 1.
 * showPopup() either displays a banner or hands over to onX(), which moves to the next and, after
 * the last, saves the marks. Positions count from 1, and infos_ and images_ run in parallel, so a
 * picture's slot is its banner's position minus 1.
 */
#include "screens/village/eventpopup.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "core/console.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/display/image.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"
#include "platform/storage/file_name.h"

namespace ov {

using plat::Json;

namespace {

constexpr double kBannerX = 480, kBannerY = 300;

// A missing field and one that is not a string both give empty text, so callers have one case to
// test.
std::string textOf(const Json* value) { return value && value->is_string() ? value->get<std::string>() : ""; }

// The text is only compared with another from this function, to tell whether two times fall on the
// same local day.
std::string localDate(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%x", &tm);
    return text;
}

bool opensInBrowser(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// Reads the fields strictly from left to right. "2016/12/01 09:00" gives 2016, 12, 1, 9 and 0,
// stored as tm_year 116 and tm_mon 11. mktime carries values beyond their range over, so month 13
// of 2016 is read as January 2017.
std::optional<double> eventTime(const std::string& text) {
    // Five runs of digits: year/month/day hour:minute.
    const char separators[] = {'/', '/', ' ', ':', '\0'};
    int values[5] = {};
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field) {
        const std::size_t begin = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        // One to four digits a field; the upper limit also keeps stoi from overflowing.
        if (at == begin || at - begin > 4) return std::nullopt;
        values[field] = std::stoi(text.substr(begin, at - begin));
        if (separators[field] == '\0') break;
        if (at >= text.size() || text[at] != separators[field]) return std::nullopt;
        ++at;
    }
    // Text left over after the minutes makes the whole time invalid.
    if (at != text.size()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = values[0] - 1900;
    tm.tm_mon = values[1] - 1;
    tm.tm_mday = values[2];
    tm.tm_hour = values[3];
    tm.tm_min = values[4];
    // -1 lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t);
}

EventPopup::EventPopup(GameContext& context, ModuleNetwork& network)
    : UIBase(context, {"images/ui/townmenu/townmenu.png", "imageAtlases.townmenu", false}),
      network_(network) {}

EventPopup::~EventPopup() = default;

void EventPopup::removeAll() {
    // Pictures still on their way are not wanted any more.
    if (plat::HttpClient* http = runtime().http())
        for (plat::HttpRequestId id : loads_) http->cancel(id);
    loads_.clear();
    UIBase::removeAll();
}

void EventPopup::initialize() {
    UIBase::initialize();
    auto stored = network_.getBox().get("eventpopup");
    // Anything but an array counts as no banners, and show() then keeps the window hidden.
    infos_ = stored && stored->is_array() ? *stored : Json::array();
    // One empty slot a banner, sized before the loads start, since their callbacks write by index.
    images_.assign(infos_.size(), nullptr);
    auto& root = *display_obj();
    newBlackBg();
    addPicture(root, sheet(), "bg_webview", kBannerX, 320)->setScale(2, 2);
    detailButton_ = addButton(root, sheet(), "btn_preview_out", "btn_preview_press", 380, 590, [this] { onDetail(); });
    notSee_ = newToggle("btn_notsee_out", "btn_notsee_press", [this](const plat::TapEvent&, bool) { toggleNotSee(); });
    notSee_.image->setPosition(620, 590);
    closeButton_ = addButton(root, sheet(), "btn_close_X_out", "btn_close_X_press", 860, 60, [this] { onX(); });
    root.setVisible(false);
    for (std::size_t i = 0; i < infos_.size(); ++i) {
        const std::string imagefile = textOf(plat::field(infos_[i], "imagefile"));
        // Banner names come from the server: a bare name or no picture.
        if (imagefile.empty() || !plat::isBareName(imagefile)) {
            // The slot stays null; the banner can still be shown, just without a picture.
            consolePrint({"eventpopup: banner picture refused", imagefile});
            continue;
        }
        load(static_cast<int>(i) + 1, imagefile);
    }
}

void EventPopup::load(int position, const std::string& imagefile) {
    plat::HttpClient* http = runtime().http();
    if (!http) return;
    plat::HttpRequest request;
    // The current second in the query makes the address differ from earlier ones, so a cache keyed
    // by address does not answer with an old picture.
    request.url = runtime().settings().text("resourceServerUrl") + imagefile +
                  "?a=" + plat::numberToText(std::floor(static_cast<double>(std::time(nullptr))));
    // The name becomes part of a local path, so callers must pass only names that isBareName()
    // accepts.
    request.downloadPath = (std::filesystem::path(runtime().device().temporaryDirectory()) / imagefile).string();
    loads_.push_back(http->request(alive_, std::move(request), [this, position](const plat::HttpEvent& event) {
        // Progress events are passed over, and so is a result that comes after the window's
        // display object is gone.
        if (event.phase != plat::HttpPhase::Ended || !display_obj()) return;
        if (event.isError || event.status < 200 || event.status >= 300) return;
        std::shared_ptr<plat::Image> picture;
        try {
            // fromFile() throws on a file it cannot read; the slot then stays null.
            picture = plat::Image::fromFile(event.file);
        } catch (const std::exception& e) {
            consolePrint({"eventpopup: banner picture unreadable", e.what()});
            return;
        }
        picture->setPosition(kBannerX, kBannerY);
        picture->setVisible(false);
        display_obj()->insert(picture);
        // The new picture was inserted above the buttons, so they are brought back in front of it.
        detailButton_->toFront();
        notSee_.image->toFront();
        closeButton_->toFront();
        images_[static_cast<std::size_t>(position - 1)] = picture;
    }));
}

// Null means either a position out of range or a picture that has not loaded.
std::shared_ptr<plat::DisplayObject> EventPopup::image(int position) const {
    if (position < 1 || position > static_cast<int>(images_.size())) return nullptr;
    return images_[static_cast<std::size_t>(position - 1)];
}

// Points into infos_, so it holds only while infos_ is not replaced.
const Json* EventPopup::banner(int position) const {
    if (position < 1 || position > static_cast<int>(infos_.size())) return nullptr;
    return &infos_[static_cast<std::size_t>(position - 1)];
}

bool EventPopup::hasMarks() const { return notSeeToday_.is_object(); }

void EventPopup::show() {
    UIBase::show();
    auto stored = network_.getBox().get(kBoxKey);
    notSeeToday_ = stored && stored->is_object() ? *stored : Json();
    // Must come before showPopup(), which would otherwise skip banners by an earlier day's marks.
    resetNotSeeToday();
    currentEvent_ = 1;
    if (infos_.empty()) {
        display_obj()->setVisible(false);
        return;
    }
    showPopup(1);
}

// The day ends at local midnight, not after 24 hours: marks saved at 23:50 are dropped at 00:10.
// Without a readable savedTime they count as saved at the epoch.
void EventPopup::resetNotSeeToday() {
    if (!hasMarks()) return;
    const Json* saved = plat::field(notSeeToday_, "savedTime");
    const double savedTime = saved ? plat::readNumber(*saved).value_or(0) : 0;
    if (localDate(network_.getCurrentTime()) != localDate(savedTime)) notSeeToday_ = Json();
}

// Expects position to equal currentEvent_, which onX() advances. With three banners, the first
// marked and the second over, show() calls this for 1, onX() moves on to 2 and then to 3, and the
// third appears.
void EventPopup::showPopup(int position) {
    const Json* info = banner(position);
    if (!info) return;
    const double now = network_.getCurrentTime();
    const auto start = eventTime(textOf(plat::field(*info, "start")));
    const auto end = eventTime(textOf(plat::field(*info, "end")));
    const Json* mark = hasMarks() ? plat::field(notSeeToday_, std::to_string(position)) : nullptr;
    const bool marked = mark && mark->is_boolean() && mark->get<bool>();
    // Both limits are exclusive, and a start or end that cannot be read skips the banner.
    if (!start || !end || !(*start < now && now < *end) || marked) return onX();
    display_obj()->setVisible(true);
    if (auto picture = image(position)) picture->setVisible(true);
    url_ = textOf(plat::field(*info, "url"));
    detailButton_->setVisible(!url_.empty());
}

void EventPopup::hide() {
    display_obj()->setVisible(false);
    if (auto picture = image(currentEvent_)) picture->setVisible(false);
}

void EventPopup::onX() {
    hide();
    // The next banner starts with the toggle off; this one's choice is already in notSeeToday_.
    notSee_.setOff();
    if (currentEvent_ < static_cast<int>(infos_.size())) {
        ++currentEvent_;
        return showPopup(currentEvent_);
    }
    // Reached after the last banner. If the player never used the toggle there is nothing to
    // write.
    if (!hasMarks()) return;
    // The time resetNotSeeToday() compares with at the next showing.
    notSeeToday_["savedTime"] = network_.getCurrentTime();
    network_.setBox(kBoxKey, notSeeToday_);
    network_.saveBox();
}

void EventPopup::onDetail() {
    // The link comes from the server: only web addresses open.
    if (opensInBrowser(url_)) runtime().device().openURL(url_);
}

void EventPopup::toggleNotSee() {
    // The first tap of the day creates the marks. Switching on at the second banner stores "2":
    // true; switching off again stores false.
    if (!hasMarks()) notSeeToday_ = Json::object();
    notSeeToday_[std::to_string(currentEvent_)] = notSee_.isOn();
}

}  // namespace ov
