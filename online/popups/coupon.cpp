/*
 * Builds every screen of the popup once, as named groups under one root, and then moves between
 * them only by showing and hiding. goTo stores the state and refresh turns it into visibility,
 * refilling the mission or history table when that list comes up. Table rows carry just a 1-based
 * index, which the render callbacks resolve against missions_ or issued_. A claimed mission goes
 * from its row button to the gateway and back into receivedMissions_, from which markStatuses
 * works out the row's new status. initialize has to run before the other methods, since they use
 * the groups, tables and entry it creates.
 */
#include "online/popups/coupon.h"

#include "core/globals.h"
#include "platform/app/error.h"
#include "platform/services/clipboard.h"

namespace ov {

namespace {

const SheetFields kCouponSheet{"images/ui/coupon/coupon.png", "imageAtlases.coupon", false};
constexpr double kRowHeight = 128;
// Shared by the text-box picture and the live entry field, so the typed number stays inside its
// frame when either value changes.
constexpr double kEntryX = 480, kEntryY = 300;
const plat::Color kBeige = plat::Color::rgb255(196, 182, 157);
const plat::Color kBrown = plat::Color::rgb255(59, 22, 23);
const plat::Color kPink = plat::Color::rgb255(255, 120, 170);

// Reads a field as text whatever its JSON type, so an id stored as a number in one record and as a
// string in another can still be compared. A missing field or a row that is no object gives an
// empty string, and a value that can't be read as a number counts as 0.
std::string text(const plat::Json& row, const char* key) {
    if (!row.is_object() || !row.contains(key)) return "";
    return row[key].is_string() ? row[key].get<std::string>()
                                : plat::numberToText(plat::readNumber(row[key]).value_or(0));
}

// Cuts the outer whitespace and keeps the inner: "  AB 12 " gives "AB 12", from position 2 for 6 -
// 2 + 1 = 5 characters. Blank input must return early, because substr throws when its start is
// npos.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The height follows from top so that the list ends at y = 600: top 270 leaves 330, a little over
// two and a half rows of 128.
plat::TableViewOptions listOptions(double top, std::function<void(plat::TableRow&)> render) {
    plat::TableViewOptions options;
    options.view.left = 180;
    options.view.top = top;
    options.view.width = 600;
    options.view.height = 600 - top;
    options.view.hideBackground = true;
    options.rowHeight = kRowHeight;
    options.onRowRender = std::move(render);
    return options;
}

}  // namespace

Coupon::Coupon(GameContext& context, ServiceGateway& network, GatewayUi& ui, plat::ClipboardService* clipboard)
    : UIBase(context, kCouponSheet),
      network_(network),
      ui_(ui),
      clipboard_(clipboard) {}

// The group is owned by its parent and by groups_, where refresh finds it by name. Names must be
// unique across the popup, nested groups included, because a repeated name would replace the
// earlier entry.
std::shared_ptr<plat::Group> Coupon::subGroup(plat::Group& parent, const std::string& name) {
    auto group = std::make_shared<plat::Group>();
    parent.insert(group);
    groups_[name] = group;
    return group;
}

// A name that was never registered trips the check before the iterator is dereferenced, so a
// misspelt name in refresh shows up at once.
plat::Group& Coupon::group(const std::string& name) const {
    auto it = groups_.find(name);
    plat::check(it != groups_.end(), "coupon: no group " + name);
    return *it->second;
}

void Coupon::initialize() {
    UIBase::initialize();
    // missions_ is this popup's own array: markStatuses writes a "status" field into its records.
    // stages_ is only read, to turn stage ids into act and stage numbers.
    missions_ = network_.tableRows("json_couponmissioninfo");
    stages_ = network_.tableRows("json_stageinfo");
    const std::string& font = context().mainFont();
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_couponback", 480, 330)->setScale(2, 2);
    addPicture(root, sheet(), "bg_title_box", 480, 90);
    auto& lines = *subGroup(root, "lineGroup");
    addPicture(lines, sheet(), "bg_titleline", 480, 130);
    addPicture(lines, sheet(), "bg_titleline", 480, 560)->setRotation(180);

    auto& main = *subGroup(root, "mainScreen");
    addButton(main, sheet(), "btn_X_out", "btn_X_press", 880, 90, [this] { off(); });
    addPicture(main, sheet(), "bg_title_select", 480, 90);
    addButton(main, sheet(), "btn_couponenter_out", "btn_couponenter_press", 340, 320, [this] { goTo("input"); });
    addButton(main, sheet(), "btn_coupongive_out", "btn_coupongive_press", 620, 320, [this] { goTo("receive"); });
    addLabel(main, "콜라보 이벤트 진행 중!\n쿠폰을 입력하고 보상을 받으세요.", {font, 22, kPink}, 480, 480);

    auto& input = *subGroup(root, "inputScreen");
    addPicture(input, sheet(), "bg_title_enter", 480, 90);
    addPicture(input, sheet(), "bg_textenter", kEntryX, kEntryY);
    // screen1 and screen2 sit inside inputScreen, so the title and text box stay in place while
    // the lower part changes from entering to accepted.
    auto& screen1 = *subGroup(input, "screen1");
    addButton(screen1, sheet(), "btn_enter_out", "btn_enter_press", 480, 420, [this] { enter(); });
    auto& screen2 = *subGroup(input, "screen2");
    addLabel(screen2, "다이아 1000개가 지급되었습니다!", {font, 22}, 480, 280);
    addLabel(screen2, "우편함을 확인해 보세요!", {font, 22}, 480, 320);
    addButton(screen2, sheet(), "btn_backmain_out", "btn_backmain_press", 480, 420, [this] { goTo("main"); });

    auto& receive = *subGroup(root, "receiveScreen");
    addPicture(receive, sheet(), "event_banner", 480, 150);
    auto enterBack = addPicture(receive, sheet(), "bg_enterback", 480, 400);
    enterBack->setScale(2, 2);
    enterBack->setRotation(180);
    addLabel(receive, "풍성한 보상 받고, 콜라보 이벤트도 즐겨보세요! ", {font, 22, kBeige}, 480, 215);
    addLabel(receive, "미션", {font, 22, kBeige}, 300, 250);
    addLabel(receive, "보상", {font, 22, kBeige}, 520, 250);
    // Holds what the history state replaces: the list button, the third column heading and the
    // mission table. The banner and the other two headings belong to receiveScreen and stay
    // visible in both states.
    auto& hide = *subGroup(receive, "historyHideScreen");
    addButton(hide, sheet(), "btn_couponlist_out", "btn_couponlist_press", 820, 150, [this] { goTo("history"); });
    addLabel(hide, "쿠폰", {font, 22, kBeige}, 700, 250);
    receiveTableView_ = plat::TableView::create(context().runtime(),
                                                listOptions(270, [this](plat::TableRow& row) { renderMission(row); }));
    hide.insert(receiveTableView_);

    // Covers the same area as the mission table, so refresh must never leave both visible. This
    // table, the back button and the entry lie outside the screen groups, which is why refresh
    // handles each of them separately.
    historyTable_ = place(plat::TableView::create(
        context().runtime(), listOptions(270, [this](plat::TableRow& row) { renderIssued(row); })));
    backButton_ = addButton(root, sheet(), "btn_back_out", "btn_back_press", 80, 90, [this] { back(); });
    plat::TextFieldOptions field;
    field.width = 380;
    field.font = font;
    // Keeps the trimmed number up to date on text events; enter sends this copy and does not read
    // the field.
    field.listener = [this](const plat::TextFieldEvent& e) { couponNum_ = trimmed(e.text); };
    entry_ = place(plat::TextField::create(std::move(field)));
    entry_->setPosition(kEntryX, kEntryY);
    root.setVisible(false);
}

void Coupon::show() {
    UIBase::show();
    state_ = "main";
    markStatuses();
}

// First collects the cleared stages as "act-stage" names, then compares each mission's clearStage
// with them. If stage id 12 is cleared and its record has actNum 1 and stageNum 3, "1-3" goes into
// the set and a mission with clearStage "1-3" opens.
void Coupon::markStatuses() {
    std::set<std::string> cleared;
    for (const auto& info : network_.getStageInfos()) {
        const plat::Json id = info.is_object() ? info.value("stageId", plat::Json()) : plat::Json();
        // Wrapping the bare id in a one-field object lets text convert both sides in the same way.
        // The contains test keeps a stage without an id from matching on empty text.
        for (const auto& stage : stages_)
            if (stage.is_object() && stage.contains("stageID") && text(stage, "stageID") == text({{"id", id}}, "id"))
                cleared.insert(text(stage, "actNum") + "-" + text(stage, "stageNum"));
    }
    for (std::size_t i = 0; i < missions_.size(); ++i) {
        auto& mission = missions_[i];
        if (!mission.is_object()) continue;
        const int index = static_cast<int>(i) + 1;
        // Received is tested first because the stage of a claimed mission is still cleared and
        // would otherwise open again. The index is 1-based, as in the row params and in the call
        // to issueCoupon.
        mission["status"] = receivedMissions_.count(index)               ? "received"
                            : cleared.count(text(mission, "clearStage")) ? "opened"
                                                                         : "locked";
    }
}

// Each branch changes only what differs from the states that normally lead to it. "input", for
// example, leaves receiveScreen alone because "main" has already hidden it. A new transition must
// therefore check which groups the old state leaves visible. An unknown state name changes nothing
// on screen.
void Coupon::refresh() {
    auto showOnly = [this](std::initializer_list<const char*> shown, std::initializer_list<const char*> hidden) {
        for (const char* name : shown) group(name).setVisible(true);
        for (const char* name : hidden) group(name).setVisible(false);
    };
    if (state_ == "main") {
        showOnly({"lineGroup", "mainScreen"}, {"inputScreen", "receiveScreen"});
        backButton_->setVisible(false);
        historyTable_->setVisible(false);
        // The entry is parked 3000 units to the right instead of being hidden; the "input" branch
        // brings it back with setPosition.
        entry_->setX(kEntryX + 3000);
    } else if (state_ == "input") {
        showOnly({"inputScreen", "screen1"}, {"mainScreen", "screen2"});
        backButton_->setVisible(true);
        // The field and couponNum_ are cleared together, so a number typed on an earlier visit
        // can't be sent from an empty box.
        entry_->setText("");
        couponNum_.clear();
        entry_->setVisible(true);
        entry_->setPosition(kEntryX, kEntryY);
    } else if (state_ == "input2") {
        showOnly({"inputScreen", "screen2"}, {"mainScreen", "screen1"});
        backButton_->setVisible(false);
        entry_->setVisible(false);
    } else if (state_ == "receive") {
        showOnly({"receiveScreen", "historyHideScreen"}, {"lineGroup", "mainScreen"});
        backButton_->setVisible(true);
        historyTable_->setVisible(false);
        fillMissions();
    } else if (state_ == "history") {
        historyTable_->setVisible(true);
        group("historyHideScreen").setVisible(false);
        fillHistory();
    }
}

namespace {

// One transparent row per record, each carrying its 1-based index.
void fillRows(plat::TableView& table, std::size_t count) {
    // Rows are rebuilt from nothing, so filling the same table again never doubles them.
    table.deleteAllRows();
    for (std::size_t i = 0; i < count; ++i) {
        plat::TableRowOptions row;
        row.color = plat::Color{1, 1, 1, 0};
        row.params = {{"index", static_cast<int>(i) + 1}};
        table.insertRow(std::move(row));
    }
}

}  // namespace

void Coupon::fillMissions() { fillRows(*receiveTableView_, missions_.size()); }

void Coupon::fillHistory() { fillRows(*historyTable_, issued_.size()); }

void Coupon::renderMission(plat::TableRow& row) {
    const int index = row.params().value("index", 0);
    // A row without an index reads as 0 and stays blank, as does one whose index lies past the end
    // of the list.
    if (index < 1 || index > static_cast<int>(missions_.size())) return;
    const plat::Json& mission = missions_[static_cast<std::size_t>(index - 1)];
    const std::string& font = context().mainFont();
    const double mid = row.height() / 2;
    addPicture(row, sheet(), "bg_couponlist", 300, mid);
    addPicture(row, sheet(), "bg_ndemnify2", 340, mid);
    const std::string reward = text(mission, "reward");
    // The reward value doubles as a frame name; the icon is left out when the sheet has no such
    // frame.
    if (sheet()->hasFrame(reward)) addPicture(row, sheet(), reward, 340, mid);
    addLabel(row, fillText("%s 클리어", {text(mission, "clearStage")}), {font, 22, kBeige, 200}, 120, mid);
    addLabel(row, text(mission, "rewardText"), {font, 22, kBeige, 200}, 420, mid);
    const std::string status = text(mission, "status");
    // Only an opened mission gets a button. Received and locked ones get a plain picture, so they
    // can't be claimed from the list.
    if (status == "opened")
        addButton(row, sheet(), "btn_coupongive_s_out", "btn_coupongive_s_press", 540, mid,
                  [this, index] { receiveMission(index); });
    else
        addPicture(row, sheet(), status == "received" ? "btn_coupongive_s_complete" : "btn_coupongive_s_disable", 540,
                   mid);
}

void Coupon::renderIssued(plat::TableRow& row) {
    const int index = row.params().value("index", 0);
    if (index < 1 || index > static_cast<int>(issued_.size())) return;
    const plat::Json& coupon = issued_[static_cast<std::size_t>(index - 1)];
    const std::string& font = context().mainFont();
    const double mid = row.height() / 2;
    addPicture(row, sheet(), "bg_couponlist", 300, mid);
    addLabel(row, text(coupon, "mission"), {font, 22, kBeige, 200}, 120, mid);
    addLabel(row, text(coupon, "num"), {font, 22, kBrown, 200}, 360, mid);
    addButton(row, sheet(), "btn_copy_out", "btn_copy_press", 540, mid, [this, index] { copyIssued(index); });
}

void Coupon::goTo(const std::string& state) {
    state_ = state;
    refresh();
}

// Goes up one level: history returns to the mission list, and the other states return to the main
// screen.
void Coupon::back() { goTo(state_ == "history" ? "receive" : "main"); }

// Success moves on to the accepted screen. A refusal stays on "input" and empties both the field
// and its stored copy for another try.
void Coupon::enter() {
    network_.getCoupon(
        alive_, couponNum_, [this] { goTo("input2"); },
        [this] {
            entry_->setText("");
            couponNum_.clear();
            ui_.showPopup("", "해당하는 쿠폰 번호가 없습니다.", {});
        });
}

void Coupon::receiveMission(int index) {
    network_.issueCoupon(index, alive_.guard([this, index] {
        // The index has to be in the set before markStatuses reads it. Rows are refilled only
        // while the mission list is showing; from another state, the next switch to "receive"
        // refills them anyway.
        receivedMissions_.insert(index);
        markStatuses();
        if (state_ == "receive") fillMissions();
    }));
}

void Coupon::copyIssued(int index) {
    // The range is checked again at press time because issued() lets callers change the list after
    // its rows were drawn.
    if (!clipboard_ || index < 1 || index > static_cast<int>(issued_.size())) return;
    clipboard_->setText(text(issued_[static_cast<std::size_t>(index - 1)], "num"));
    ui_.showPopup("", "복사되었습니다.", {});
}

}  // namespace ov
