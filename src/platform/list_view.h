#pragma once
// The list view in report view: column headers, one row per item with its
// text in the first column and sub-items in the others, whole-row selection.
// Rows are told by their index from 0; a click on a row selects it and
// reports it through `onItemClick`. The rows are texts in a model of their
// own, so a long list fills in one pass.
#include <QStringList>
#include <QTreeView>
#include <functional>

namespace platform {

class ListViewRows;

class ListView : public QTreeView {
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Headers and widths in twips, one each per column.
    void setColumns(const QStringList& headers, const QList<int>& widthsTwips);
    int columnCount() const;

    int rowCount() const;
    // Replaces every row at once (pass a list moved in: nothing is copied).
    void setRows(QList<QStringList> rows);
    void clear() { setRows({}); }
    // Adds a row at the end; its index.
    int addRow(const QStringList& texts);
    void removeRow(int row);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QStringList rowTexts(int row) const;
    // Where the row shows, in the viewport's coordinates.
    QRect rowRect(int row) const;

    // The selected row; -1 when none.
    int selectedRow() const;
    void selectRow(int row);

    // ItemClick: the clicked row, selected by then.
    std::function<void(int row)> onItemClick;

private:
    ListViewRows* rows_;
};

}  // namespace platform
