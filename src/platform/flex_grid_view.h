#pragma once
// How a FlexGrid shows itself through QTableView: the model over its rows,
// the painter of its cells, and the bands and corner that draw the fixed
// rows and columns. Only the grid's own files include this.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <optional>
#include <set>

#include "platform/cell_text.h"
#include "platform/flex_grid_state.h"

namespace platform::detail {

// Where a cell's text goes: General puts numbers right and the rest left.
Qt::Alignment toQt(CellAlign align, QStringView text);
// Paints one fixed cell (or a merged block of them) with the grid's delegate,
// its caption laid out in `shown` (the part of the cell in view, or more where
// the caption needs it) and cut at the cell, then a raised edge like a button
// around the whole cell.
void paintFixedCell(QPainter& p, const FlexGrid& grid, const QStyleOptionViewItem& base, const QRect& rect,
                    const QModelIndex& index, const QRect& shown);

// ---------------------------------------------------------------------------
// The model: a view of the grid's rows. Structure changes are announced one by
// one while Redraw is on; with Redraw off the first one opens a model reset
// that setRedraw(true) closes, so a bulk fill sends no per-cell signals.
class FlexGridModel final : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : st().rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : st().colCount();
    }

    // What a cell shows, read in one visit: the roles below and the painter
    // both take it from here.
    struct Shown {
        QStringView text;
        Qt::Alignment align;
        QColor fore;  // invalid: the palette's text colour
        QColor back;  // invalid: none (the view's base shows through)
        bool bold = false;
        const QPixmap* picture = nullptr;
        bool pictureCentred = false;
    };
    Shown shown(int r, int c) const {
        const FlexGridState& s = st();
        const bool fixed = s.isFixed(r, c);
        const CellLook* look = s.look(r, c);
        const ColInfo& ci = s.cols[size_t(c)];
        Shown out;
        out.text = s.text(r, c);
        out.align = toQt(fixed ? ci.fixedAlign : ci.align, out.text) | Qt::AlignVCenter;
        out.fore = s.foreAt(r, c, look);
        out.back = s.backAt(r, c, look);
        if (!out.back.isValid() && fixed)
            out.back = grid_->backColorFixed();
        out.bold = look && look->bold;
        out.picture = s.picture(r, c);
        out.pictureCentred = !fixed && ci.picturesCentred;
        return out;
    }
    bool holds(const QModelIndex& index) const {
        return index.isValid() && index.model() == this && index.row() < st().rowCount() &&
               index.column() < st().colCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!holds(index))
            return {};
        const Shown cell = shown(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole: return cell.text.isEmpty() ? QVariant() : QVariant(cell.text.toString());
        case Qt::TextAlignmentRole: return cell.align.toInt();
        case Qt::ForegroundRole: return cell.fore.isValid() ? QVariant(QBrush(cell.fore)) : QVariant();
        case Qt::BackgroundRole: return cell.back.isValid() ? QVariant(QBrush(cell.back)) : QVariant();
        case Qt::FontRole:
            if (cell.bold) {
                QFont f = grid_->font();
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::DecorationRole: return cell.picture ? QVariant(*cell.picture) : QVariant();
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return st().isFixed(index.row(), index.column()) ? Qt::ItemFlags(Qt::ItemIsEnabled)
                                                         : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // True when the change goes into the reset of a Redraw-off batch.
    bool batching() {
        FlexGridState& s = st();
        if (s.redraw)
            return false;
        if (!s.resetOpen) {
            beginResetModel();
            s.resetOpen = true;
        }
        return true;
    }
    void finishReset() { endResetModel(); }
    void beginRowsIn(int first, int last) { beginInsertRows({}, first, last); }
    void endRowsIn() { endInsertRows(); }
    void beginRowsOut(int first, int last) { beginRemoveRows({}, first, last); }
    void endRowsOut() { endRemoveRows(); }
    void beginColsIn(int first, int last) { beginInsertColumns({}, first, last); }
    void endColsIn() { endInsertColumns(); }
    void beginColsOut(int first, int last) { beginRemoveColumns({}, first, last); }
    void endColsOut() { endRemoveColumns(); }
    void cellsChanged(int r0, int c0, int r1, int c1) { emit dataChanged(index(r0, c0), index(r1, c1)); }

private:
    FlexGridState& st() const { return *grid_->s_; }
    FlexGrid* grid_;
};

// Paints the cells straight from the grid: the style's item drawing asks the
// model role by role and lays each text out twice, which made the first paint
// of a full board cost more than filling it. Selected, focused and disabled
// cells still go the style's way (a centred picture drawn over it); so do
// delegates set on the grid by windows.
class CellPainter final : public QStyledItemDelegate {
public:
    CellPainter(FlexGrid* grid, const FlexGridModel* model) : QStyledItemDelegate(grid), model_(model) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!model_->holds(index)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        if (!IsPlainCell(option)) {
            paintStyled(p, option, index);
            return;
        }
        const FlexGridModel::Shown cell = model_->shown(index.row(), index.column());
        const QRect& rect = option.rect;
        if (cell.back.isValid())
            p->fillRect(rect, cell.back);
        const int margin = CellTextMargin(option);
        QRect textArea = rect;
        if (cell.picture && cell.pictureCentred) {
            paintCentred(p, rect, *cell.picture);
        } else if (cell.picture) {
            const QSize size = cell.picture->deviceIndependentSize().toSize();
            const QRect area(rect.left(), rect.top(), size.width() + 2 * margin, rect.height());
            drawPicture(p, rect, QStyle::alignedRect(option.direction, option.decorationAlignment, size, area),
                        *cell.picture);
            textArea.setLeft(area.right() + 1);
        }
        if (cell.text.isEmpty())
            return;
        const QFont& font = cell.bold ? boldOf(option.font) : option.font;
        p->setFont(font);
        p->setPen(cell.fore.isValid() ? cell.fore : option.palette.color(CellColourGroup(option), QPalette::Text));
        PaintCellText(*p, option, rect, textArea, cell.text.toString(), cell.align);
    }

private:
    // The style lays a picture at the cell's left: a centred one is taken
    // from it and drawn over what the style drew.
    void paintStyled(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const FlexGridModel::Shown cell = model_->shown(index.row(), index.column());
        if (!cell.picture || !cell.pictureCentred) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        opt.icon = QIcon();
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        paintCentred(p, option.rect, *cell.picture);
    }
    static void paintCentred(QPainter* p, const QRect& rect, const QPixmap& picture) {
        drawPicture(p, rect,
                    QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.deviceIndependentSize().toSize(), rect),
                    picture);
    }
    // `picture` at `at`, cut at the cell.
    static void drawPicture(QPainter* p, const QRect& rect, const QRect& at, const QPixmap& picture) {
        if (rect.contains(at)) {
            p->drawPixmap(at, picture);
            return;
        }
        p->save();
        p->setClipRect(rect, Qt::IntersectClip);
        p->drawPixmap(at, picture);
        p->restore();
    }

    const QFont& boldOf(const QFont& font) const {
        if (!bold_ || !(boldBase_ == font) || boldBase_.resolveMask() != font.resolveMask()) {
            boldBase_ = font;
            bold_ = font;
            bold_->setBold(true);
        }
        return *bold_;
    }

    const FlexGridModel* model_;
    mutable QFont boldBase_;
    mutable std::optional<QFont> bold_;
};

// ---------------------------------------------------------------------------
// Fixed rows are drawn by the horizontal header (over the non-fixed columns,
// scrolling sideways with them), fixed columns by the vertical header (over the
// non-fixed rows, scrolling up and down with them). Their sections are the
// model's columns and rows, so widths and heights stay shared with the view.
class FixedBand final : public QHeaderView {
public:
    FixedBand(Qt::Orientation orientation, FlexGrid* grid) : QHeaderView(orientation, grid), grid_(grid) {
        setSectionsClickable(false);
        setSectionsMovable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        viewport()->setMouseTracking(true);
        // paintEvent covers the whole rectangle it is given: no background first.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal)
            return QSize(length(), grid_->fixedRowTop(grid_->s_->fixedRows));
        return QSize(grid_->fixedColLeft(grid_->s_->fixedCols), length());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        grid_->ensureMerges();
        const FlexGridState& s = *grid_->s_;
        QPainter p(viewport());
        p.fillRect(event->rect(), grid_->palette().color(QPalette::Base));
        if (s.resetOpen)
            return;
        QStyleOptionViewItem opt;
        grid_->initViewItemOption(&opt);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        std::set<int> painted;
        const bool horizontal = orientation() == Qt::Horizontal;
        const int from = logicalIndexAt(horizontal ? event->rect().left() : event->rect().top());
        if (from < 0)
            return;
        int to = logicalIndexAt(horizontal ? event->rect().right() : event->rect().bottom());
        if (to < 0)
            to = count() - 1;
        const int fixedCount = horizontal ? s.fixedRows : s.fixedCols;
        for (int section = from; section <= to; ++section) {
            if (isSectionHidden(section) || sectionSize(section) == 0)
                continue;
            for (int k = 0; k < fixedCount; ++k) {
                const int r = horizontal ? k : section;
                const int c = horizontal ? section : k;
                QRect rect;
                const int b = s.merges.find(r, c);
                if (b >= 0) {
                    if (!painted.insert(b).second)
                        continue;
                    const Block& blk = s.merges.blocks[size_t(b)];
                    rect = QRect(
                        QPoint(horizontal ? sectionViewportPosition(blk.left) : grid_->fixedColLeft(blk.left),
                               horizontal ? grid_->fixedRowTop(blk.top) : sectionViewportPosition(blk.top)),
                        QPoint(horizontal ? sectionViewportPosition(blk.right) + sectionSize(blk.right) - 1
                                          : grid_->fixedColLeft(blk.right + 1) - 1,
                               horizontal ? grid_->fixedRowTop(blk.bottom + 1) - 1
                                          : sectionViewportPosition(blk.bottom) + sectionSize(blk.bottom) - 1));
                } else if (horizontal) {
                    rect = QRect(sectionViewportPosition(c), grid_->fixedRowTop(r), sectionSize(c), grid_->rowPx(r));
                } else {
                    rect = QRect(grid_->fixedColLeft(c), sectionViewportPosition(r), grid_->colPx(c), sectionSize(r));
                }
                const int top = b >= 0 ? s.merges.blocks[size_t(b)].top : r;
                const int left = b >= 0 ? s.merges.blocks[size_t(b)].left : c;
                const QRect shown = horizontal ? captionArea(rect, s.text(top, left)) : rect;
                if (shown.isEmpty())
                    continue;
                paintFixedCell(p, *grid_, opt, rect, grid_->model()->index(top, left), shown);
            }
        }
    }

private:
    // Where a header caption is laid out: over the part of its column (or
    // merged block) in view, so a column wider than the grid, or scrolled
    // partly out, still shows what it holds. A part too narrow for the
    // caption shows its beginning, whichever edge of the grid cuts it, as a
    // cut text does; the painting stops at the cell.
    QRect captionArea(const QRect& cell, QStringView caption) const {
        const QRect shown = cell & QRect(0, cell.top(), viewport()->width(), cell.height());
        if (shown.isEmpty() || caption.isEmpty())
            return shown;
        const int needed = grid_->pixelsToShow(caption.toString());
        if (shown.width() >= needed)
            return shown;
        return QRect(shown.left(), shown.top(), needed, shown.height());
    }

    FlexGrid* grid_;
};

// The fixed rows x fixed columns corner: never scrolls.
class FixedCorner final : public QWidget {
public:
    explicit FixedCorner(FlexGrid* grid) : QWidget(grid), grid_(grid) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers its rectangle
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        grid_->ensureMerges();
        const FlexGridState& s = *grid_->s_;
        QPainter p(this);
        p.fillRect(event->rect(), grid_->palette().color(QPalette::Base));
        if (s.resetOpen)
            return;
        QStyleOptionViewItem opt;
        grid_->initViewItemOption(&opt);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        std::set<int> painted;
        for (int r = 0; r < s.fixedRows; ++r) {
            for (int c = 0; c < s.fixedCols; ++c) {
                int top = r, left = c, bottom = r, right = c;
                const int b = s.merges.find(r, c);
                if (b >= 0) {
                    if (!painted.insert(b).second)
                        continue;
                    const Block& blk = s.merges.blocks[size_t(b)];
                    top = blk.top, left = blk.left, bottom = blk.bottom, right = blk.right;
                }
                const QRect rect(QPoint(grid_->fixedColLeft(left), grid_->fixedRowTop(top)),
                                 QPoint(grid_->fixedColLeft(right + 1) - 1, grid_->fixedRowTop(bottom + 1) - 1));
                if (!rect.isEmpty())
                    paintFixedCell(p, *grid_, opt, rect, grid_->model()->index(top, left), rect);
            }
        }
    }
    // The grid's event filter does the work; accepting keeps the events here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }

private:
    FlexGrid* grid_;
};

}  // namespace platform::detail
