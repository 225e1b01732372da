#pragma once
// The material lines of the order being closed (Picture5): one row of
// PG维修材料清单 per material with its source (drawn from a warehouse, bought
// for the customer, or the customer's own), warehouse, prices, quantity and
// amount, saved and deleted line by line. The stock-material picker
// (Picture6) takes a catalogue material into a line and prices it from the
// office's price list; choosing the source or the warehouse looks up the
// stock.
#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/list_fill.h"
#include "db/result.h"
#include "platform/grid_editors.h"
#include "repair/closing/closing_line_writes.h"
#include "repair/closing/closing_stock.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

class MaterialAccountChoice;

// Columns of the material grid; the last two are working values, hidden.
enum MaterialCol {
    kMatNo = 0,
    kMatCode = 1,
    kMatName = 2,
    kMatSpec = 3,
    kMatSource = 4,
    kMatWarehouse = 5,
    kMatPrice = 6,
    kMatPurchasePrice = 7,
    kMatQuantity = 8,
    kMatAmount = 9,
    kMatStock = 10,
    kMatFactor = 11,  // the price list's factor of a material priced on the stock average
    kMatId = 12,
    kMatCols = 13,
};

inline const QString kFromStock = QStringLiteral("仓库领用");
inline const QString kBoughtForCustomer = QStringLiteral("代购");
inline const QString kCustomersOwn = QStringLiteral("客户自备");
inline const QString kFixedListPrice = QStringLiteral("固定牌价");
inline const QString kShortOfStock = QStringLiteral("库存不足");

// The message when a line to save was deleted by someone else.
inline const QString kMaterialLineGone = QStringLiteral("本行材料已被删除，不能保存，请重新打开任务单");

// The source and amount of one line, as the grid shows them.
struct MaterialAmount {
    QString source;
    QString amount;
};
// The material fee: the amounts of the lines drawn from stock or bought for
// the customer, as "0.00"; the customer's own material costs nothing. Empty
// when the sum is more than 材料费 stores.
QString MaterialTotal(const QList<MaterialAmount>& lines);

// A material line as stored.
struct MaterialLine {
    qint64 id = 0;
    QString source;         // 材料来源, "" for Null
    QString code;           // 材料编号
    QString name;           // 材料名称
    QString spec;           // 规格型号
    QString warehouse;      // 仓库: "编号 名称"
    QString price;          // "0.00", "0" for Null
    QString purchasePrice;  // "0.00", "" for Null
    QString quantity;       // "0.00", "0" for Null
    QString amount;         // "0.00", "0" for Null
};

// The grid cells a save writes (columns 1 to 9); an empty cell is stored as Null.
struct MaterialLineValues {
    QString code;
    QString name;
    QString spec;
    QString source;
    QString warehouse;
    QString price;
    QString purchasePrice;
    QString quantity;
    QString amount;
    bool operator==(const MaterialLineValues&) const = default;
};

// The refusal of a line whose amount, a price or the quantity of which is
// more than its column stores; nothing when the line can be stored.
std::optional<QString> MaterialLineRefusal(const MaterialLineValues& line);

// The material lines of order `number`, in the order the database returns
// them; `locked`: held read to the end of the transaction, so that another
// desk's change to them waits for it.
db::Result<QList<MaterialLine>> ReadMaterialLines(const QString& number, bool locked = false);
// The values a save writes of a line as read.
MaterialLineValues LineValues(const MaterialLine& line);
// Line `id` as stored; nothing when it is gone.
db::Result<std::optional<MaterialLine>> ReadMaterialLine(qint64 id);
// Adds a line to order `number`, stamped with `staffNo` and the clock's now,
// while the order is open; its new ID, nothing when the order was closed or
// voided meanwhile (and nothing written).
db::Result<std::optional<qint64>> AddMaterialLine(const QString& number, const MaterialLineValues& line,
                                                  const QString& staffNo);
// Writes line `id` of order `number` again, or deletes it, while the order is open.
db::Result<LineWrite> UpdateMaterialLine(const QString& number, qint64 id, const MaterialLineValues& line,
                                         const QString& staffNo);
db::Result<LineWrite> DeleteMaterialLine(const QString& number, qint64 id);

class ClosingMaterialPanel : public QFrame {
public:
    explicit ClosingMaterialPanel(QWidget* parent = nullptr);

    // The order frame's and the funding frame's fee boxes (人工费, 材料费,
    // total) that the material total lands in.
    void setChargeBoxes(const std::array<QLineEdit*, 3>& text4, const std::array<QLineEdit*, 3>& text9);
    // The catalogue the picker takes materials from (the tree is filled with it elsewhere).
    void setCatalogue(const QList<CatalogueMaterial>& catalogue) { MaterialCatalogue_ = catalogue; }
    // The warehouses serving the user's department, "编号 名称".
    void setWarehouses(const QStringList& warehouses);
    // The order the cost account is written to and the list whose row of it
    // keeps the account; its stored account preselected without a write.
    void setOpenedOrder(const QString& number, platform::FlexGrid* list, const QString& storedAccount);

    // The office's price list valid today, for the order being opened.
    void 读入材料牌价(const QString& officeCode);
    // Loads the lines of order `number` and puts their total into the fee boxes.
    void 材料清单列表(const QString& number);
    // False while a new line with anything in it is pending or a saved line
    // shows other values than it was stored with; the blank line entry goes
    // on with after a save is not pending.
    bool 材料清单保存完整性() const;
    // The stored lines by ID, as a read gives them.
    QMap<qint64, MaterialLineValues> storedLines() const;
    // The stored lines as "name[quantity]", each as loaded, joined by ",";
    // a blank pending line is dropped first.
    QString 材料消耗情况();
    // What the open editor holds put into its cell as Enter puts it.
    void putOpenEditor();
    // "材料清单" while a line or the open editor holds what is not stored.
    QString unsavedWork() const;
    // Every such line saved as 保存 saves it; false at the first refusal.
    bool saveUnsavedLines();

    const QList<OfficePrice>& OfficePriceList() const { return OfficePriceList_; }
    double LastStockQty() const { return LastStockQty_; }
    double LastStockUnitPrice() const { return LastStockUnitPrice_; }
    MaterialAccountChoice* accountChoice() const { return accounts_; }

    // 材料清单: shows the panel in the middle of its parent, in front.
    void showCentred();
    void Command5_Click();   // 添加 / 取消添加
    void Command17_Click();  // 保存
    void Command11_Click();  // 删除
    void Command12_Click() { hide(); }
    void Command16_Click();  // the picker
    void Command20_Click();  // 选择
    void Command21_Click();  // the picker's 关闭
    void Command23_Click();  // the source list
    void Combo4_Click();     // a warehouse chosen
    void List1_Click(int index);
    void MSFlexGrid3_Click();
    void Text6_KeyPress(int keyAscii);
    void TreeView1_NodeClick(const QString& key);

    platform::FlexGrid* MSFlexGrid3 = nullptr;
    QLineEdit* Text6 = nullptr;  // the cell editor
    QListWidget* List1 = nullptr;
    QToolButton* Command23 = nullptr;
    QComboBox* Combo4 = nullptr;
    QToolButton* Command16 = nullptr;
    QFrame* Picture6 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command18 = nullptr;  // 打印: no action
    QLineEdit* Text7 = nullptr;        // 材料费合计
    QComboBox* Combo5 = nullptr;       // 材料用途
    QComboBox* Combo3 = nullptr;       // 材料成本对应科目

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connects the controls to their handlers.
    void wire();

    bool adding() const { return addMode_.on(); }
    int lineCount() const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    MaterialLineValues valuesOf(int row) const;
    // A line without an ID and nothing in the cells a save writes.
    bool blank(int row) const;
    // Whether line `row` shows what is stored of it, or is a blank new line.
    bool lineStored(int row) const;
    // Shows line `row` as it was stored and keeps that as the line's stored values.
    void takeStoredForm(int row, qint64 id);
    void hidePopUps();
    // What the editor holds put into its cell as Enter puts it, the line's
    // amount with it, without going on to the next cell.
    void putTyped(int row, int col);
    // The same when the lines scroll and the editor is put away: what was
    // typed stays in its own cell.
    void keepTyped();
    void moveToColumn(int col);
    void openEditor(int row, int col);
    // Ends a pending new line: its row leaves the grid.
    void dropPendingLine();
    // MaterialTotal of the stored lines; line `withRow` as the grid shows it,
    // about to be stored.
    QString materialFee(int withRow = -1) const;
    void showMaterialFee();
    // The stock of the line's material in the warehouse of its 仓库 cell.
    bool lookUpStock(int row);

    QString orderNumber_;
    QHash<QString, MaterialLineValues> stored_;  // line ID → the values it was stored with
    QList<CatalogueMaterial> MaterialCatalogue_;
    QList<OfficePrice> OfficePriceList_;
    double LastStockQty_ = 0;
    double LastStockUnitPrice_ = 0;
    std::array<QLineEdit*, 3> text4_{};
    std::array<QLineEdit*, 3> text9_{};
    platform::GridEditors editors_;
    app::AddMode addMode_;
    MaterialAccountChoice* accounts_ = nullptr;
    app::RefittedColumns numbers_{kMatPrice, kMatAmount};  // sized for each order's lines
};

}  // namespace repair
