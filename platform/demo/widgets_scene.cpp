/*
 * Lays out a title, a scrolling column of buttons, a table and a text field, and reports presses
 * through alerts. The scroll view and the table are created from option structs, inserted into the
 * view and then filled. Each table row carries its label in its params: the render callback turns
 * it into a text node, and the touch callback reads the same label back. Button releases and row
 * releases both end in tell().
 */
#include "platform/demo/widgets_scene.h"

#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"
#include "platform/widget/button.h"
#include "platform/widget/table_view.h"
#include "platform/widget/text_field.h"

namespace plat::demo {

namespace {

std::shared_ptr<Text> caption(const std::string& text, double size) {
    TextOptions options;
    options.text = text;
    options.font = "NanumGothic";
    options.fontSize = size;
    return make<Text>(options);
}

// Builds new nodes on every call, so a button's default and pressed faces share none. The plate
// goes in before the caption so that the text lies over it.
std::shared_ptr<Group> face(const std::string& label, Color colour) {
    auto group = make<Group>();
    auto plate = make<Rect>(300, 56);
    plate->setFillColor(colour);
    group->insert(plate);
    group->insert(caption(label, 22));
    return group;
}

// Shows an alert naming what was pressed.
void tell(const std::string& what) {
    // Without alerts in the runtime a press is silently dropped, so the scene can also run where
    // none are provided.
    if (Runtime::current().alerts()) showAlert(what, "was pressed.", {"OK"});
}

}  // namespace

void WidgetsScene::create(const Json&) {
    Group& view = this->view();
    auto title = caption("Scroll view, table view, text field", 26);
    title->setPosition(480, 36);
    view.insert(title);

    ScrollViewOptions scroll;
    scroll.left = 40, scroll.top = 80, scroll.width = 400, scroll.height = 460;
    scroll.backgroundColor = Color::rgb255(40, 44, 60);
    auto list = ScrollView::create(runtime_, scroll);
    view.insert(list);
    for (int i = 1; i <= 12; ++i) {
        std::string label = "Button " + std::to_string(i);
        ButtonOptions options;
        options.defaultFace = face(label, Color::rgb255(70, 110, 190));
        options.overFace = face(label, Color::rgb255(40, 70, 140));
        options.id = label;
        // The label is captured by value because the handler runs long after this loop's string is
        // gone.
        options.onRelease = [label](const ButtonEvent&) { tell(label); };
        auto button = Button::create(std::move(options));
        // Steps of 72 leave a gap of 16 between plates 56 high. Button 1 sits at y = 50 and button
        // 12 at 842, well past the 460-high window, so there is something to scroll.
        button->setPosition(200, 50 + (i - 1) * 72);
        list->insert(button);
    }

    TableViewOptions table;
    table.view.left = 520, table.view.top = 80, table.view.width = 400, table.view.height = 460;
    table.view.hideBackground = true;
    table.rowHeight = 64;
    table.onRowRender = [](TableRow& row) {
        // A row without a "label" gives an empty caption, as value() falls back to the default
        // passed to it.
        auto label = caption(row.params().value("label", std::string()), 22);
        label->setFillColor(Color::rgb255(20, 20, 30));
        label->setPosition(row.width() / 2, row.height() / 2);
        row.insert(label);
    };
    table.onRowTouch = [](const RowTouchEvent& e) {
        // Acts on the release alone, so the other phases of the same touch raise no alerts of
        // their own.
        if (e.phase == RowTouchEvent::Phase::Release) tell(e.row->params().value("label", std::string()));
    };
    // The options are moved away here, so both callbacks must be set before this call.
    auto rows = TableView::create(runtime_, std::move(table));
    view.insert(rows);
    for (int i = 1; i <= 40; ++i) {
        // Odd rows get (235, 235, 225) and even rows (210, 210, 225), which makes neighbouring
        // rows easy to tell apart.
        int shade = i % 2 ? 235 : 210;
        rows->insertRow({.height = 0,
                         .color = Color::rgb255(shade, shade, 225),
                         .params = {{"label", "Row " + std::to_string(i)}}});
    }

    auto field = TextField::create({});
    field->setPosition(480, 590);
    view.insert(field);

    if (Runtime::current().alerts())
        showAlert("Widgets", "Drag the lists; a button pressed in one gives way to the drag.", {"OK"});
}

}  // namespace plat::demo
