/*
 * Keeps rows as plain records and gives them display groups only near the visible part. Inserting,
 * deleting, reloading and scrolling all lead to layout, which places, renders and releases rows
 * for the current offset. Render callbacks may change the table, so layout refuses to nest and
 * repeats its pass when the list changed under it. A pressed row is remembered weakly until its
 * touch is released or cancelled.
 */
#include "platform/widget/table_view.h"

#include "platform/app/error.h"

namespace plat {

namespace {

// Sets both flags whatever the caller chose, so a table scrolls vertically even if its options
// turned that off.
ScrollViewOptions verticalOnly(ScrollViewOptions view) {
    view.horizontalScrollDisabled = true;
    view.verticalScrollDisabled = false;
    return view;
}

}  // namespace

// The table owns its rows, so a row refers back weakly; a strong pointer would keep both alive for
// good.
TableRow::TableRow(TableView& table, int index, double width, double height, const Color& color)
    : table_(table.self()),
      index_(index),
      width_(width),
      height_(height) {
    auto plate = make<Rect>(width, height);
    plate->setAnchor(0, 0);
    plate->setFillColor(color);
    insert(plate);
}

TableView& TableRow::table() const {
    auto table = table_.lock();
    check(table != nullptr, "the table of row " + std::to_string(index_) + " is gone");
    return static_cast<TableView&>(*table);
}

const Json& TableRow::params() const { return table().rowParams(index_); }

std::shared_ptr<TableView> TableView::create(Runtime& runtime, TableViewOptions options) {
    return make<TableView>(runtime, std::move(options));
}

// The base is built first, from a copy of options.view, before options is moved from.
TableView::TableView(Runtime& runtime, TableViewOptions options)
    : ScrollView(runtime, verticalOnly(options.view)),
      options_(std::move(options)) {}

void TableView::insertRow(TableRowOptions options) {
    double height = options.height > 0 ? options.height : options_.rowHeight;
    rows_.push_back({height, options.color, std::move(options.params), nullptr});
    layout();
}

void TableView::deleteRow(int index) {
    if (index < 1 || index > numRows()) return;
    // Erasing the record alone would leave the row's group among the content's children.
    release(rows_[index - 1]);
    rows_.erase(rows_.begin() + (index - 1));
    layout();
}

void TableView::deleteAllRows() {
    for (Row& row : rows_) release(row);
    rows_.clear();
    // Moving the content runs layout through contentMoved, so the records are cleared first and
    // nothing is rendered again.
    scrollToPosition({.x = {}, .y = 0, .time = 0, .onComplete = {}});
    layout();
}

void TableView::reloadData() {
    for (Row& row : rows_) release(row);
    layout();
}

TableRow* TableView::rowView(int index) const {
    if (index < 1 || index > numRows()) return nullptr;
    return rows_[index - 1].view.get();
}

// The reference points into rows_ and lasts only until rows are inserted or deleted.
const Json& TableView::rowParams(int index) const {
    check(index >= 1 && index <= numRows(), "table view has no row " + std::to_string(index));
    return rows_[index - 1].params;
}

double TableView::rowTop(int zeroBased) const {
    double top = 0;
    for (int i = 0; i < zeroBased; ++i) top += rows_[i].height;
    return top;
}

double TableView::totalHeight() const { return rowTop(numRows()); }

Bounds TableView::naturalExtent() const { return Bounds::of(0, 0, width(), totalHeight()); }

int TableView::rowAt(double contentY) const {
    double top = 0;
    for (int i = 0; i < numRows(); ++i) {
        // The top edge belongs to a row and the bottom edge to the next: with two rows of 40, y 40
        // gives 1 and y 80 gives -1.
        if (contentY >= top && contentY < top + rows_[i].height) return i;
        top += rows_[i].height;
    }
    return -1;
}

void TableView::release(Row& row) {
    if (!row.view) return;
    row.view->removeSelf();
    row.view.reset();
}

void TableView::contentMoved() { layout(); }

// Places rendered rows, renders those that came into view (with half a view
// to spare) and releases those a whole view away.
void TableView::layout() {
    if (laying_) return;  // a render callback that scrolls or inserts lands here
    laying_ = true;
    // Rows rendered in an earlier pass keep their groups, so a repeat calls onRowRender only for
    // those still without one.
    while (!layoutPass()) {}
    laying_ = false;
}

bool TableView::layoutPass() {
    double viewTop = -contentPosition().y, h = height();
    double top = 0;
    for (int i = 0; i < numRows(); ++i) {
        Row& row = rows_[i];
        double bottom = top + row.height;
        // With height 400 and viewTop 1000, rows touching 800 to 1600 are rendered and rows wholly
        // outside 600 to 1800 released. The gap keeps small scrolls back and forth from making and
        // dropping the same row.
        bool near = bottom >= viewTop - h / 2 && top <= viewTop + h * 1.5;
        bool far = bottom < viewTop - h || top > viewTop + 2 * h;
        if (row.view) {
            // Rows after a deleted one get their new number and place here.
            row.view->index_ = i + 1;
            row.view->setY(top);
            if (far) release(row);
        } else if (near) {
            row.view = make<TableRow>(*this, i + 1, width(), row.height, row.color);
            row.view->setY(top);
            content().insert(row.view);
            if (options_.onRowRender) {
                // The callback may insert or delete rows, which can leave the row reference
                // dangling, so this copy keeps the group alive and is compared afterwards.
                auto view = row.view;
                std::size_t count = rows_.size();
                options_.onRowRender(*view);
                // The callback changed the rows: start over on the new list.
                if (rows_.size() != count || i >= numRows() || rows_[i].view != view) return false;
            }
        }
        top = bottom;
    }
    return true;
}

void TableView::sendRowTouch(RowTouchEvent::Phase phase, const TouchEvent& e) {
    auto row = pressed_.lock();
    // Forgotten before the callback, so a press is closed at most once; a row released meanwhile
    // yields null and reports nothing.
    if (phase != RowTouchEvent::Phase::Press) pressed_.reset();
    if (row && options_.onRowTouch) options_.onRowTouch({phase, row.get(), e.x, e.y});
}

void TableView::touchSeen(const TouchEvent& e, bool isDrag) {
    switch (e.phase) {
        case TouchPhase::Began: {
            // Converting to the content's coordinates takes the scroll offset into account.
            int i = rowAt(content().contentToLocal({e.x, e.y}).y);
            if (i < 0 || !rows_[i].view) return;
            pressed_ = rows_[i].view;
            sendRowTouch(RowTouchEvent::Phase::Press, e);
            return;
        }
        case TouchPhase::Moved:
            // The first drag move cancels and forgets the row, so a finger that returns and lifts
            // near its start sends no Release.
            if (isDrag) sendRowTouch(RowTouchEvent::Phase::Cancelled, e);
            return;
        case TouchPhase::Ended:
            sendRowTouch(isDrag ? RowTouchEvent::Phase::Cancelled : RowTouchEvent::Phase::Release, e);
            return;
        case TouchPhase::Cancelled: sendRowTouch(RowTouchEvent::Phase::Cancelled, e); return;
    }
}

}  // namespace plat
