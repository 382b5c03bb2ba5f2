/*
 * Checks a table that stacks rows in a scroll view and builds a row's content only near the
 * visible part. table() fills it through insertRow, which already renders the rows in reach, so
 * anything the render callback reads must be set before. Rendered names and touch events collect
 * in two lists, which the tests compare as whole sequences. Row numbers start at 1 and are
 * positions, not identities.
 */
#include "platform/widget/table_view.h"

#include "widget_fixture.h"

namespace plat::testing {
namespace {

class TableViewTest : public WidgetTest {
protected:
    // 400 x 300 at (0, 0), rows 100 high.
    std::shared_ptr<TableView> table(int rows) {
        TableViewOptions options;
        options.view.width = 400, options.view.height = 300;
        options.rowHeight = 100;
        options.onRowRender = [this](TableRow& row) {
            rendered.push_back(row.params().value("name", std::string()));
            if (withButtons) {
                auto b = button(row, 300, 50, row.params().value("name", std::string()));
                b->setId(row.params().value("name", std::string()));
            }
        };
        options.onRowTouch = [this](const RowTouchEvent& e) {
            // Indexed by the value of the event's phase, so the order must match that enum: 0
            // press, 1 release, 2 cancelled.
            const char* phase[] = {"press", "release", "cancelled"};
            log.push_back("row" + std::to_string(e.row->index()) + ":" + phase[static_cast<int>(e.phase)]);
        };
        auto t = TableView::create(rt, std::move(options));
        rt.stage().insert(t);
        // A height of 0 makes a row take options.rowHeight: 20 rows give a scroll height of 2000.
        for (int i = 1; i <= rows; ++i)
            t->insertRow({.height = 0, .color = {0, 0, 0, 0}, .params = {{"name", "m" + std::to_string(i)}}});
        return t;
    }
    std::vector<std::string> rendered;
    bool withButtons = false;
};

TEST_F(TableViewTest, RowsAreRenderedOnlyWhenTheyComeIntoView) {
    auto t = table(20);
    EXPECT_EQ(t->numRows(), 20);
    // 300 points of view and half a view to spare: rows 1 to 5.
    EXPECT_EQ(rendered, (Log{"m1", "m2", "m3", "m4", "m5"}));
    EXPECT_NE(t->rowView(5), nullptr);
    EXPECT_EQ(t->rowView(6), nullptr);

    rendered.clear();
    // Shows 1000 to 1300, and with 150 to spare on each side 850 to 1450: row 9 ends at 900 and
    // row 15 begins at 1400.
    t->scrollToPosition({.x = {}, .y = -1000, .time = 0, .onComplete = {}});
    EXPECT_EQ(rendered, (Log{"m9", "m10", "m11", "m12", "m13", "m14", "m15"}));
    EXPECT_EQ(t->rowView(1), nullptr) << "rows far out of view are released";
    EXPECT_EQ(t->rowView(11)->y(), 1000);
    EXPECT_EQ(t->scrollHeight(), 2000);
}

TEST_F(TableViewTest, ATapOnARowPressesAndReleasesItAndADragCancelsIt) {
    auto t = table(10);
    touch(TouchPhase::Began, 100, 150);
    touch(TouchPhase::Ended, 102, 152);
    EXPECT_EQ(log, (Log{"row2:press", "row2:release"}));

    log.clear();
    // Unlike a button's hand-over, a drag from a row counts in full: 250 to 150 gives -100.
    drag(100, 250, 100, 150, 4);
    EXPECT_EQ(log, (Log{"row3:press", "row3:cancelled"}));
    EXPECT_DOUBLE_EQ(t->contentPosition().y, -100);
}

TEST_F(TableViewTest, DeletingRowsMovesTheRestUpAndRenumbersThem) {
    auto t = table(4);
    t->deleteRow(2);
    t->deleteRow(99);  // no such row: nothing happens
    ASSERT_EQ(t->numRows(), 3);
    EXPECT_EQ(t->rowParams(2).value("name", ""), "m3");
    EXPECT_EQ(t->rowView(2)->index(), 2);
    EXPECT_EQ(t->rowView(2)->y(), 100);
    EXPECT_EQ(t->rowView(2)->params().value("name", ""), "m3");
    t->deleteAllRows();
    EXPECT_EQ(t->numRows(), 0);
    EXPECT_EQ(t->content().numChildren(), 0);
}

TEST_F(TableViewTest, AReceiveButtonCanDeleteItsOwnRowOnRelease) {
    TableViewOptions options;
    options.view.width = 400, options.view.height = 300;
    options.rowHeight = 100;
    options.onRowRender = [this](TableRow& row) {
        ButtonOptions b;
        b.sheet = sheet;
        b.defaultFrame = "btn_out";
        TableRow* owner = &row;
        // Captures a plain pointer, since the row holds the button and the button holds this
        // callback; a shared pointer would make a cycle. The index is read at release, so it is
        // right even after earlier rows have gone.
        b.onRelease = [owner](const ButtonEvent&) { owner->table().deleteRow(owner->index()); };
        auto button = Button::create(std::move(b));
        button->setPosition(300, 50);
        row.insert(button);
    };
    auto t = TableView::create(rt, std::move(options));
    rt.stage().insert(t);
    for (int i = 1; i <= 3; ++i)
        t->insertRow({.height = 0, .color = {}, .params = {{"name", "m" + std::to_string(i)}}});
    // Keeps the row alive past its deletion so that isRemoved can be asked.
    auto row2 = t->rowView(2)->self();
    touch(TouchPhase::Began, 300, 150);
    touch(TouchPhase::Ended, 300, 150);
    EXPECT_TRUE(row2->isRemoved());
    ASSERT_EQ(t->numRows(), 2);
    EXPECT_EQ(t->rowParams(2).value("name", ""), "m3");
    EXPECT_EQ(t->rowView(2)->y(), 100);
}

TEST_F(TableViewTest, AButtonInARowHandsAVerticalDragToTheTable) {
    withButtons = true;
    auto t = table(10);
    log.clear();
    // The first move of 26 points hands the touch over at 224, and the remaining 104 scroll the
    // table. No row3 entry appears because the button had the touch.
    drag(300, 250, 300, 120, 5);
    EXPECT_EQ(log, (Log{"m3:press", "m3:began", "m3:moved", "m3:cancelled"}));
    EXPECT_LT(t->contentPosition().y, -90);
}

TEST_F(TableViewTest, ReloadRendersTheRowsInViewAgain) {
    auto t = table(3);
    rendered.clear();
    t->reloadData();
    EXPECT_EQ(rendered, (Log{"m1", "m2", "m3"}));
}

}  // namespace
}  // namespace plat::testing
