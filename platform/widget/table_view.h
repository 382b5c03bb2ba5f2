#pragma once
// Table view: a vertical scroll view of rows. Rows are records (height,
// colour, params) until they come into view; then a row group is made and
// handed to onRowRender to fill, and it is released again once it is far
// out of view. Touches on a row that no control inside it takes are
// reported through onRowTouch: Press, then Release for a touch lifted
// without dragging, or Cancelled once the touch becomes a scroll.

#include <functional>
#include <memory>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/widget/scroll_view.h"

namespace plat {

class TableView;

class TableRow : public Group {
public:
    TableRow(TableView& table, int index, double width, double height, const Color& color);

    // 1-based, current: rows after a deleted one move up.
    int index() const { return index_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // The params the row was inserted with.
    const Json& params() const;
    // Raises a ScriptError when the table is gone.
    TableView& table() const;

private:
    friend class TableView;
    std::weak_ptr<DisplayObject> table_;
    int index_;
    double width_, height_;
};

struct TableRowOptions {
    double height = 0;  // 0: the table's rowHeight
    Color color{1, 1, 1, 1};
    Json params;
};

struct RowTouchEvent {
    enum class Phase { Press, Release, Cancelled };
    Phase phase = Phase::Press;
    TableRow* row = nullptr;
    double x = 0, y = 0;
};

struct TableViewOptions {
    ScrollViewOptions view;  // horizontal scrolling is always off
    double rowHeight = 40;
    std::function<void(TableRow&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;
};

class TableView : public ScrollView {
public:
    static std::shared_ptr<TableView> create(Runtime& runtime, TableViewOptions options);
    TableView(Runtime& runtime, TableViewOptions options);

    // Appends a row.
    void insertRow(TableRowOptions options = {});
    // 1-based; an index with no row does nothing.
    void deleteRow(int index);
    void deleteAllRows();
    // Renders every row in view again.
    void reloadData();
    int numRows() const { return static_cast<int>(rows_.size()); }
    // The row group while the row is rendered, else null.
    TableRow* rowView(int index) const;
    const Json& rowParams(int index) const;

protected:
    void contentMoved() override;
    void touchSeen(const TouchEvent& event, bool isDrag) override;
    Bounds naturalExtent() const override;

private:
    struct Row {
        double height;
        Color color;
        Json params;
        std::shared_ptr<TableRow> view;
    };
    double rowTop(int zeroBased) const;
    double totalHeight() const;
    int rowAt(double contentY) const;  // 0-based, -1 when none
    void layout();
    // One pass over the rows; false when a render callback changed them.
    bool layoutPass();
    void release(Row& row);
    void sendRowTouch(RowTouchEvent::Phase phase, const TouchEvent& e);

    TableViewOptions options_;
    std::vector<Row> rows_;
    std::weak_ptr<TableRow> pressed_;
    bool laying_ = false;
};

}  // namespace plat
