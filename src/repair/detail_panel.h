#pragma once
// The floating detail panels of the repair lists: one record in read-only
// boxes beside their captions, two to a row, under a blue title row with a
// close icon, and a row of buttons at the bottom. The contact-sheet window
// shows the originating order and the contact sheet in two of them; each
// window fills the boxes with its own statement.
#include <QFrame>
#include <QList>
#include <QString>
#include <QVariant>

#include "db/query.h"
#include "output/contact_sheet_page_window.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace repair {

// A box of a panel: its index in the box array, its caption, and whether it
// takes a row of its own.
struct DetailField {
    int index;
    const char* caption;
    bool wide;
};

class DetailPanel : public QFrame {
public:
    // A hidden, draggable panel of `window` named `name`; its boxes are named
    // `boxName`(index), one per field (indices 0..fields-1), in the order given.
    DetailPanel(QWidget* window, const QString& name, const QString& titleName, const QString& title,
                const QString& closeName, const QString& boxName, const QList<DetailField>& fields);

    // `section` below the boxes, above the buttons.
    void addBelowFields(QWidget* section);
    // A button at the end of the bottom row.
    QPushButton* addButton(const QString& name, const QString& caption);
    // Every box empty and locked.
    void clearBoxes();
    // Shows the panel in front of everything.
    void bringUp();

    QLabel* title = nullptr;
    QToolButton* closeIcon = nullptr;
    QList<QLineEdit*> boxes;  // by index

private:
    void wire();

    QHBoxLayout* buttons_ = nullptr;
};

// Dates and times of a panel: with hours and minutes, or the day alone.
enum class PanelTimes { Minutes, Days };

// The boxes of an order panel: Text2(0..24) as both windows show them, box
// 25, 联系原因 (26), box 27, then `more`.
QList<DetailField> OrderPanelFields(const char* caption25, const char* caption27, const QList<DetailField>& more = {});

// The columns that both order panels show alike, first in their statements;
// PG派工单 is `o`.
inline const QString kOrderPanelColumns = QStringLiteral(
    "o.报修方式, o.报修人, o.联系电话, o.报修部位, o.维修项目, o.维修等级, o.故障现象, o.维修单位, o.报修时间,"
    " o.预约时间, o.预约时段, o.接待人, o.保修, o.费用自理, o.派工人, o.派工日期, o.维修人, o.报修人指定维修人,"
    " o.销单日期, o.消单人, o.跟随单编号, o.未完成原因");
inline constexpr int kOrderPanelColumnCount = 22;
// Fills the boxes of those columns from the row; the others are the window's.
void ShowOrderPanelColumns(const QList<QLineEdit*>& Text2, const db::Rows& row, PanelTimes times);

// The boxes Text3(0..18) in the order a contact-sheet panel shows them; box
// 8 is captioned `caption8`.
QList<DetailField> SheetPanelFields(const char* caption8);

// The columns of a contact-sheet panel, PG派工单 `o` and PG工作联系单 `s`,
// ending with the order's 联系单处理日期 at kSheetPanelDecidedColumn.
inline const QString kSheetPanelColumns = QStringLiteral(
    "s.联系单编号, o.编号, o.原任务单编号, o.报修人, o.联系电话, o.报修时间, o.地址, o.报修部位, o.维修项目,"
    " s.勘查人, s.经办人, s.联系单日期, s.联系原因, o.报修内容, s.处理结果, o.联系单处理日期");
inline constexpr int kSheetPanelDecidedColumn = 15;
inline constexpr int kSheetPanelColumnCount = 16;
// Fills every box but the handler's (13, 18, 14 and 15) from the row.
void ShowSheetPanelColumns(const QList<QLineEdit*>& Text3, const db::Rows& row, PanelTimes times);

// An order's workers as the panels show them: their names (WorkerNames), and
// " (由报修人指定)" when the reporter chose them; empty for no workers.
QString PanelWorkers(const QVariant& workers, const QVariant& chosenByReporter);

// The boxes Text3(0..18) of a contact-sheet panel as the printed page takes them.
output::ContactSheetPrint SheetPrintOf(const QList<QLineEdit*>& text3);

}  // namespace repair
