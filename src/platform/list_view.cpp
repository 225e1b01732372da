/*
 * Puts a flat table of texts behind a tree view. ListView checks row numbers and hands each change
 * to ListViewRows, which announces it to the view through the begin/end calls of Qt's models, so
 * the rows must change between those calls. The painter reads the same rows directly instead of
 * asking data() for each plain cell. A row may hold fewer texts than there are headers; its
 * missing cells read as empty.
 */
#include "platform/list_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <utility>

#include "platform/cell_text.h"
#include "platform/twips.h"

namespace platform {

class ListViewRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A tree view also asks for the children of each row; answering 0 under a valid parent keeps
    // the table flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QStringList& row = rows[index.row()];
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers.size())
            return headers[section];
        return {};
    }

    void setHeaders(const QStringList& texts) {
        beginResetModel();
        headers = texts;
        endResetModel();
    }
    // The swap leaves the old rows in the parameter, which frees them on return. A reset also
    // drops the view's selection.
    void setAll(QList<QStringList> texts) {
        beginResetModel();
        rows.swap(texts);
        endResetModel();
    }
    void append(const QStringList& texts) {
        // First and last new row, counted before the append: with 3 rows present it announces 3 to
        // 3.
        beginInsertRows({}, int(rows.size()), int(rows.size()));
        rows.append(texts);
        endInsertRows();
    }
    void removeAt(int row) {
        beginRemoveRows({}, row, row);
        rows.removeAt(row);
        endRemoveRows();
    }
    // Pads a short row up to the column: a row of one text given column 3 grows to four. It checks
    // no bounds itself; ListView::setText does so first.
    void setCell(int row, int col, const QString& text) {
        QStringList& texts = rows[row];
        while (texts.size() <= col)
            texts.append(QString());
        texts[col] = text;
        emit dataChanged(index(row, col), index(row, col));
    }

    QStringList headers;
    QList<QStringList> rows;
};

namespace {

// Plain rows are painted straight from their texts; selected, focused and
// disabled ones go the style's way.
class RowTextPainter final : public QStyledItemDelegate {
public:
    RowTextPainter(QObject* parent, const ListViewRows* rows) : QStyledItemDelegate(parent), rows_(rows) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The direct read below is right only for an index of this very model and a row it still
        // has; anything else goes through data().
        if (!IsPlainCell(option) || index.model() != rows_ || index.row() >= rows_->rows.size()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QStringList& row = rows_->rows[index.row()];
        if (index.column() >= row.size() || row[index.column()].isEmpty())
            return;
        p->setFont(option.font);
        p->setPen(option.palette.color(CellColourGroup(option), QPalette::Text));
        PaintCellText(*p, option, option.rect, option.rect, row[index.column()], option.displayAlignment);
    }

private:
    const ListViewRows* rows_;
};

}  // namespace

// Model and painter are children of the view, so Qt deletes them with it and the destructor has
// nothing to do.
ListView::ListView(QWidget* parent) : QTreeView(parent), rows_(new ListViewRows(this)) {
    setModel(rows_);
    setItemDelegate(new RowTextPainter(this, rows_));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view measures one row and takes its height for all, so a long list need not be measured
    // row by row.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    // A column made almost zero-wide (a hidden key) stays so.
    header()->setMinimumSectionSize(0);
    // The handler is looked up at each click, so it may be set or replaced at any time after
    // construction.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (onItemClick && index.isValid())
            onItemClick(index.row());
    });
}

ListView::~ListView() = default;

void ListView::setColumns(const QStringList& headers, const QList<int>& widthsTwips) {
    // Headers go first: a width is accepted only for a section that already exists.
    rows_->setHeaders(headers);
    for (int c = 0; c < widthsTwips.size(); ++c)
        setColumnWidth(c, Twips::toPixelsX(widthsTwips[c]));
}

int ListView::columnCount() const { return rows_->columnCount(); }

int ListView::rowCount() const { return rows_->rowCount(); }

void ListView::setRows(QList<QStringList> rows) { rows_->setAll(std::move(rows)); }

int ListView::addRow(const QStringList& texts) {
    const int row = rowCount();
    rows_->append(texts);
    return row;
}

void ListView::removeRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    rows_->removeAt(row);
}

QString ListView::text(int row, int col) const {
    if (row < 0 || row >= rowCount())
        return {};
    const QStringList& texts = rows_->rows[row];
    return col < texts.size() ? texts[col] : QString();
}

void ListView::setText(int row, int col, const QString& text) {
    // The column limit comes from the headers, so padding never grows a row past them, and before
    // setColumns() this does nothing.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    rows_->setCell(row, col, text);
}

// The result has one text per header whatever the row holds: two texts under four headers come
// back with two empty ones after them.
QStringList ListView::rowTexts(int row) const {
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << text(row, c);
    return texts;
}

// Top and height are the row's, left and width those of its first cell. An unknown row gives an
// empty rectangle.
QRect ListView::rowRect(int row) const { return visualRect(rows_->index(row, 0)); }

int ListView::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::selectRow(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    // Moving the current index too lets the arrow keys go on from this row. onItemClick stays
    // silent, as it follows mouse clicks only.
    setCurrentIndex(rows_->index(row, 0));
    selectionModel()->select(rows_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace platform
