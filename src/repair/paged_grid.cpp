/*
 * Does the arithmetic of paging and ties the paging controls to it. The window calls resized for
 * the page size and loaded after reading its rows; a button or Enter in the page box then sets
 * CurrentPage and calls showPage_, where the window uses span to find which rows to write. Rows
 * are never held here.
 */
#include "repair/paged_grid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/conversions.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"

namespace repair {

namespace {

// Calls `fn` when the box loses the focus.
class FocusOut : public QObject {
public:
    // The box is the parent and deletes this filter with itself, so the creator keeps no pointer.
    FocusOut(QObject* box, std::function<void()> fn) : QObject(box), fn_(std::move(fn)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            fn_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fn_;
};

}  // namespace

int PageSizeFor(int gridHeight, int headerHeight) {
    if (headerHeight <= 0)
        return 0;
    // Whole rows only: a row cut at the bottom would hide part of the page.
    return std::max(0, gridHeight / headerHeight - 1);
}

int PageCountFor(int entries, int pageSize) {
    if (pageSize <= 0)
        return 0;
    // A remainder needs a page of its own: 45 entries at 20 a page make 3 pages.
    return entries / pageSize + (entries % pageSize ? 1 : 0);
}

QString PageLabel(int page, int count) {
    return QStringLiteral("第 %1 页 共 %2 页").arg(page, 2, 10, QLatin1Char('0')).arg(count, 2, 10, QLatin1Char('0'));
}

std::optional<int> PageOfBox(const QString& text, int count) {
    // A text without a leading number counts as 0 and is refused. The limit is tested before
    // rounding, so of 3 pages "3.2" names none, while "2.5" gives page 2 and "0.4" rounds to 0 and
    // is refused below.
    const double number = app::LeadingNumber(text).value_or(0);
    if (!(number > 0) || number > count)
        return std::nullopt;
    const int page = int(std::nearbyint(number));
    if (page < 1)
        return std::nullopt;
    return page;
}

PagedGrid::PagedGrid(const Controls& controls, std::function<void(int page)> showPage)
    : QObject(controls.grid), c_(controls), showPage_(std::move(showPage)) {
    wire();
}

void PagedGrid::wire() {
    for (int i = 0; i < 4; ++i)
        connect(c_.pages[i], &QAbstractButton::clicked, this, [this, i] { Image2_Click(i); });
    connect(c_.box, &QLineEdit::returnPressed, this, [this] { Text6_KeyPress(13); });
    new FocusOut(c_.box, [this] { Text6_LostFocus(); });
}

void PagedGrid::resized() {
    // The rows show inside the frame and above the horizontal scroll bar,
    // which a wide page brings along.
    const platform::FlexGrid* g = c_.grid;
    int rows = g->height() - 2 * g->frameWidth();
    // Goes by the policy, not by whether the bar shows now, so the page size does not depend on
    // the present columns.
    if (g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        rows -= g->horizontalScrollBar()->sizeHint().height();
    PageSize = PageSizeFor(platform::Twips::fromPixelsY(rows), g->rowHeight(0));
}

// CurrentPage is left as it is; a window that wants the first page after a load sets it before.
bool PagedGrid::loaded(int entries) {
    if (PageSize == 0)
        PageSize = entries;
    if (entries <= 0) {
        c_.label->setText(PageLabel(0, 0));
        return false;
    }
    PageCount = PageCountFor(entries, PageSize);
    showLabel(CurrentPage);
    return true;
}

// With 45 entries at 20 a page, page 3 gives {40, 5}. A page outside the entries gets a count of
// 0.
std::pair<int, int> PagedGrid::span(int page, int entries) const {
    const int first = (page - 1) * PageSize;
    if (first < 0 || first >= entries || PageSize <= 0)
        return {first, 0};
    return {first, std::min(PageSize, entries - first)};
}

void PagedGrid::showLabel(int page) { c_.label->setText(PageLabel(page, PageCount)); }

bool PagedGrid::hasRows() const { return c_.grid->rows() > c_.grid->fixedRows(); }

// Without data rows in the grid the buttons do nothing, which also keeps CurrentPage from becoming
// 0 after an empty load.
void PagedGrid::Image2_Click(int index) {
    if (!hasRows())
        return;
    switch (index) {
    case 0: CurrentPage = 1; break;
    case 1: CurrentPage = std::max(1, CurrentPage - 1); break;
    case 2: CurrentPage = std::min(PageCount, CurrentPage + 1); break;
    default: CurrentPage = PageCount; break;
    }
    showPage_(CurrentPage);
}

void PagedGrid::Text6_KeyPress(int key) {
    if (key != 13 || !hasRows())
        return;
    const std::optional<int> page = PageOfBox(c_.box->text(), PageCount);
    if (!page) {
        c_.box->clear();
        return;
    }
    CurrentPage = *page;
    showLabel(CurrentPage);
    showPage_(CurrentPage);
}

void PagedGrid::Text6_LostFocus() { c_.box->clear(); }

}  // namespace repair
