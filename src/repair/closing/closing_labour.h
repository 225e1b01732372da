#pragma once
// The labour lines of the order being closed (Picture3): one row of
// PG维修人工费清单 per repair item with its hours, hourly rate, quantity and
// fee, saved and deleted line by line; the item picker (Picture7) fills a
// line from the repair items in force with the office's hourly rate.
#include <QDate>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "app/child_window.h"
#include "app/list_fill.h"
#include "app/shared_routines.h"
#include "db/result.h"
#include "platform/grid_editors.h"
#include "repair/closing/closing_line_writes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

// Columns of the labour grid; the last one holds the saved line's ID.
enum LabourCol {
    kLabourNo = 0,
    kLabourCode = 1,
    kLabourName = 2,
    kLabourHours = 3,
    kLabourRate = 4,
    kLabourQuantity = 5,
    kLabourFee = 6,
    kLabourRemark = 7,
    kLabourId = 8,
    kLabourCols = 9,
};

// The number cells of one line, as the grid shows them.
struct LabourCells {
    QString hours;
    QString rate;
    QString quantity;
    QString fee;
};

// Hours and labour fee of the lines, each as "0.00"; the fee is empty when
// the sum is more than 人工费 stores.
struct LabourTotals {
    QString hours;
    QString fee;
};

// 维修工时 × 工时单价 × 数量 as "0.00", exactly and whole however long; an
// empty or non-numeric cell counts 0. Empty only for a product beyond 128
// bits, which no column stores either.
QString LabourLineFee(const QString& hours, const QString& rate, const QString& quantity);
// a × b as "0.00", read the same way.
QString MoneyProduct(const QString& a, const QString& b);

// The number-key check of a grid's cell editor, for the columns first..last only.
class ColumnKeyGuard : public app::NumericKeyGuard {
public:
    ColumnKeyGuard(QLineEdit* box, const platform::FlexGrid* grid, int first, int last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const platform::FlexGrid* grid_;
    int first_;
    int last_;
};

// The sum of hours × quantity as "0.00", without the one-hour minimum.
QString LabourHours(const QList<LabourCells>& lines);

// The totals with the one-hour minimum: under one hour in all (zero
// included) the hours count 1 and the fee is one hour at the rate of line
// `rateLine` (0 when there is no such line); otherwise the sum of the fees.
LabourTotals LabourTotalsOf(const QList<LabourCells>& lines, int rateLine);

// Two fee boxes added, as "0.00"; empty when the sum is more than a fee
// column stores.
QString ChargeSum(const QString& a, const QString& b);

// A number column of a line: decimal(18, places), money or not; `typed`:
// the places the window puts into its cell, when fewer.
struct StoredNumber {
    QString caption;
    int places = 2;
    bool money = true;
    int typed = -1;
};
// The refusal of a line whose value for `column` is more than it stores; it
// names the largest value the cell can be given.
QString BeyondColumnMessage(const StoredNumber& column);
// The refusal of a line whose fee total (人工费合计, 材料费合计 or 维修费合计)
// would be more than its column stores.
QString TotalTooLargeMessage(const QString& total);
// The refusal for the first cell whose number is more than its column
// stores; nothing when each fits.
std::optional<QString> FirstBeyondColumn(const QList<std::pair<StoredNumber, QString>>& cells);
// The refusal of a labour line whose own fee or a cell of which is more
// than its column stores; nothing when the line can be stored.
std::optional<QString> LabourLineRefusal(const LabourCells& line);

// The number columns first..last of a line grid: a number written into one
// shows whole, its column widened (cut on the left it reads as another
// number), and `editor`, while shown, lies again over the current cell.
struct NumberColumns {
    int first;
    int last;
    void write(platform::FlexGrid& grid, const platform::GridEditors& editors, QWidget* editor, int row, int col,
               const QString& text) const;
};

// Labour cells are read to four places: a typed 0.125 hours stays 0.125.
inline constexpr int kLabourCellPlaces = 4;

// The cell an editor not put away lies on when it holds text not yet put
// into that cell; nothing when the editor is hidden or agrees with its cell.
std::optional<platform::CellSpan> TypedCell(const QLineEdit& editor, const platform::FlexGrid& grid);

// A picked item node's text ("code name"): the code ends at the first blank,
// the name is all that follows it, blanks of its own included.
struct PickedItem {
    QString code;
    QString name;
};
PickedItem SplitItemText(const QString& nodeText);

// A labour line as stored.
struct LabourLine {
    qint64 id = 0;
    QString code;      // 维修项目代号, "" for Null
    QString name;      // 维修项目
    QString hours;     // "0.00", "0" for Null
    QString rate;      // "0.00", "0" for Null
    QString quantity;  // "0.00", "0" for Null
    QString fee;       // "0.00", "0" for Null
    QString remark;    // 备注, "" for Null
};

// The line values a save writes, as the grid's cells hold them.
struct LabourLineValues {
    QString code;  // empty: Null
    QString name;
    QString hours;
    QString rate;
    QString quantity;
    QString fee;
    QString remark;  // empty: Null
    bool operator==(const LabourLineValues&) const = default;
};

// The labour lines of order `number`, in the order the database returns them;
// `locked`: held read to the end of the transaction, so that another desk's
// change to them waits for it.
db::Result<QList<LabourLine>> ReadLabourLines(const QString& number, bool locked = false);
// A line's values as a read of them once stored gives them, numbers as
// "0.00": a line saved as typed compares equal to the same line read back.
LabourLineValues LabourStoredForm(const LabourLineValues& line);
// Adds a line to order `number` (trimmed) and counts one use of its item,
// while the order is open; the new line's ID, nothing when the order was
// closed or voided meanwhile (and nothing written).
db::Result<std::optional<qint64>> AddLabourLine(const QString& number, const LabourLineValues& line);
// Writes line `id` of order `number` again, or deletes it, while the order is open.
db::Result<LineWrite> UpdateLabourLine(const QString& number, qint64 id, const LabourLineValues& line);
db::Result<LineWrite> DeleteLabourLine(const QString& number, qint64 id);
// The hourly rate of `office` in force on `day`, as "0.00"; "0.00" when
// the office has none.
db::Result<QString> OfficeLabourRateOn(const QString& office, const QDate& day);

struct RepairItemNode {
    QString code;
    QString name;
    QString hours;  // 工时 as stored, "" for Null
};
struct RepairItemCategory {
    QString code;
    QString name;
    QList<RepairItemNode> items;  // in force on the day, most used first
};
// The repair-item categories by code, each with its items in force on `day`
// by descending use, then code.
db::Result<QList<RepairItemCategory>> ReadRepairItemTree(const QDate& day);

// The message when a line to save was deleted by someone else.
inline const QString kLabourLineGone = QStringLiteral("本行人工费已被删除，不能保存，请重新打开任务单");

// Whether a line write of order `number` went through; when not, the user
// is told why: the error, the order closed or voided at another desk, or
// `lineGone` for a line deleted elsewhere. An empty `lineGone` counts a line
// deleted elsewhere as done (a deletion).
bool LineWritten(const db::Result<LineWrite>& write, const QString& number, const QString& lineGone);

class ClosingLabourPanel : public QFrame {
public:
    explicit ClosingLabourPanel(QWidget* parent = nullptr);

    // The order frame's and the funding frame's fee boxes (人工费, 材料费,
    // total) that the labour total lands in.
    void setChargeBoxes(const std::array<QLineEdit*, 3>& text4, const std::array<QLineEdit*, 3>& text9);

    // Loads the lines of order `number` and puts their plain sum into the fee boxes.
    void 人工费列表(const QString& number);
    // False while a new line is pending or a saved line shows other values
    // than it was stored with: closing the order would go past them.
    bool 人工费清单保存完整性() const;
    // The stored lines by ID, each in LabourStoredForm.
    QMap<qint64, LabourLineValues> storedLines() const;
    // What the open editor holds put into its cell as Enter puts it; false
    // when Enter's checks refuse it (their message shown).
    bool putOpenEditor();
    // "人工费清单" while a line or the open editor holds what is not stored.
    QString unsavedWork() const;
    // Every such line saved as 保存 saves it; false at the first refusal.
    bool saveUnsavedLines();
    // The hourly rate a picked item gets: `office`'s in force today, 0 without one.
    void LoadOfficeLabourRate(const QString& office);
    const QString& OfficeLabourRate() const { return OfficeLabourRate_; }
    void LoadRepairItemTree();

    // 人工费核算: shows the panel in the middle of its parent with the hours total.
    void showCentred();
    void Command1_Click();   // 添加 / 取消添加
    void Command19_Click();  // 保存
    void Command2_Click();   // 删除
    void Command4_Click() { hide(); }
    void Command15_Click();  // the item picker
    void Command24_Click();  // 选择
    void Command25_Click();  // the picker's 关闭
    void MSFlexGrid2_Click();
    void Text5_KeyPress(int keyAscii);
    void TreeView2_NodeClick(const QString& key);

    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text5 = nullptr;  // the cell editor
    QToolButton* Command15 = nullptr;
    QLineEdit* Text23 = nullptr;  // hours
    QLineEdit* Text8 = nullptr;   // labour fee
    QPushButton* Command1 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Picture7 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* Command25 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connects the controls to their handlers.
    void wire();

    bool adding() const;
    int lineCount() const;
    QList<LabourCells> cells() const;
    // The stored lines in grid order; line `withRow` as the grid shows it,
    // about to be stored.
    QList<LabourCells> storedCells(int withRow = -1) const;
    // The totals of the stored lines into the panel and the fee boxes.
    void showStoredTotals(int rateLine);
    // Enter's handling of what the editor over cell (row, col) holds; false
    // when a cell the line needs first is empty.
    bool enterTyped(int row, int col);
    // The column of line `row` that a quantity needs first and that is
    // empty, with its message.
    std::optional<std::pair<int, QString>> missingBeforeQuantity(int row) const;
    LabourLineValues valuesOf(int row) const;
    // Whether line `row` shows what is stored of it; a new line is not stored.
    bool lineStored(int row) const;
    void hideFloating();
    // What the editor holds put into its cell when the lines scroll and the
    // editor is put away, with the line's fee and the totals as Enter puts
    // them: what was typed stays in its own cell.
    void keepTyped();
    void openEditor(int row, int col);
    void showTotals(const LabourTotals& totals);
    void showCharge(const QString& labour);
    void setLineFee(int row);
    // Writes a cell; a number shows whole, its column widened, the editor
    // over the current cell following it.
    void setCell(int row, int col, const QString& text);

    QString orderNumber_;
    QHash<QString, LabourLineValues> stored_;  // line ID → the values it was stored with
    QString OfficeLabourRate_ = QStringLiteral("0.00");
    QHash<QString, QString> itemHours_;  // item node key → standard hours
    std::array<QLineEdit*, 3> text4_{};
    std::array<QLineEdit*, 3> text9_{};
    platform::GridEditors editors_;
    app::AddMode addMode_;
    app::RefittedColumns numbers_{kLabourHours, kLabourFee};  // sized for each order's lines
    // A save is putting the open editor into its cell (putOpenEditor).
    bool savingEditor_ = false;
};

}  // namespace repair
