#pragma once
// The list view in report view: column headers, one row per item with its
// text in the first column and sub-items in the others, whole-row selection.
// Rows are told by their index from 0; a click on a row selects it and
// reports it through `onItemClick`.
#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace platform {

class ListView : public QTreeWidget {
public:
    explicit ListView(QWidget* parent = nullptr);

    // Headers and widths in twips, one each per column.
    void setColumns(const QStringList& headers, const QList<int>& widthsTwips);

    int rowCount() const { return topLevelItemCount(); }
    // Replaces every row at once (a long list fills in one pass).
    void setRows(const QList<QStringList>& rows);
    // Adds a row at the end; its index.
    int addRow(const QStringList& texts);
    void removeRow(int row);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QStringList rowTexts(int row) const;

    // The selected row; -1 when none.
    int selectedRow() const;
    void selectRow(int row);

    // ItemClick: the clicked row, selected by then.
    std::function<void(int row)> onItemClick;
};

}  // namespace platform
