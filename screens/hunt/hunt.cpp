/*
 * Lists hunt runs in a popup window, one row object per record. initialize builds the hidden frame
 * once; showResult then replaces the rows and the list and shows the window. rows_ keeps the row
 * objects while the scroll view holds their display groups, so rows are taken down before the
 * view.
 */
#include "screens/hunt/hunt.h"

#include "screens/common/mapselectsheet.h"

namespace ov {

using plat::Json;

Hunt::Hunt(GameContext& context, ModuleNetwork& network, plat::Input& input)
    : UIBase(context, mapSelectSheet()),
      network_(network),
      input_(input) {}

void Hunt::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newBlackBg();
    newImage("bg_hunt_popup")->setPosition(480, 330);
    newButton({"btn_back_out", "btn_back_press", [this] { hide(); }, {}})->setPosition(60, 40);
    newImage("text_hunt_title")->setPosition(480, 70);
    newList();
    hide();
}

// The old scroll view is replaced, not emptied, so a new result does not inherit its scroll
// position.
void Hunt::newList() {
    if (scrollView_) scrollView_->removeSelf();
    plat::ScrollViewOptions options;
    options.left = 127;
    options.top = 100;
    options.width = 706;
    options.height = 510;
    options.hideBackground = true;
    options.hideScrollBar = true;
    options.horizontalScrollDisabled = true;
    scrollView_ = newScrollView(options);
}

void Hunt::dropRows() {
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) (*it)->removeAll();
    rows_.clear();
}

void Hunt::showResult(const Json& runs) {
    dropRows();
    newList();
    int run = 0;
    // Anything but an array counts as no runs: the window still shows, with an empty list.
    for (const Json& record : runs.is_array() ? runs : Json::array()) {
        auto row = std::make_shared<HuntResult>(context(), network_, input_);
        row->initialize();
        // run still counts from 0 here, placing rows at y 0, 330 and 660; the increment below
        // makes their labels 1, 2 and 3.
        row->display_obj()->setPosition(kRowX, kRowStep * run);
        scrollView_->insert(row->display_obj());
        row->setInfo(++run, record);
        rows_.push_back(row);
    }
    show();
}

void Hunt::off() {
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) (*it)->off();
    UIBase::off();
}

void Hunt::removeAll() {
    dropRows();
    scrollView_.reset();
    UIBase::removeAll();
}

}  // namespace ov
