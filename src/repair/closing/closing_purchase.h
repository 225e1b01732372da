#pragma once
// The purchase requests of a closing: the amount of a requested item, the
// name search of the item entry, and the temporary material a new item adds
// to the stock catalogue until the stock side gives it its real number.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>

#include "db/result.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace repair {

// 单价 × 数量, each the number its text begins with (0 for none), in the
// shortest plain decimal form: "12.5" × "2" → "25".
QString PurchaseAmount(const QString& price, const QString& quantity);

// Whether `name` contains `typed` read as a pattern: ? one character, * any
// run, # one digit, [list] / [!list] one character of (not of) the list with
// ranges a-z; an unclosed "[" stands for itself. Letter case counts.
bool NameMatches(const QString& name, const QString& typed);

// The first failed check of a new item, in the order name, model (规格型号),
// unit (each exactly empty; blanks are text); empty when all are given.
QString NewItemRefusal(const QString& name, const QString& spec, const QString& unit);

// "临时-" and `serial` in eight digits.
QString TemporaryMaterialNumber(qint64 serial);

struct TemporaryMaterial {
    QString number;
    qint64 serial = 0;
};
// Adds a temporary material to KC材料设置: the next serial after the
// catalogue's largest (1 for none), the one after it while the number is
// taken; not ended, in no category.
db::Result<TemporaryMaterial> AddTemporaryMaterial(const QString& name, const QString& spec, const QString& unit);

// A material of the catalogue as the item entry searches and picks it.
struct PurchaseMaterial {
    QString code;  // 材料编号
    QString name;  // 材料名称
    QString spec;  // 规格型号
};

// Columns of the purchase grid.
enum PurchaseColumn {
    kPurchaseColNo = 0,
    kPurchaseColCode = 1,
    kPurchaseColName = 2,
    kPurchaseColSpec = 3,
    kPurchaseColUnit = 4,
    kPurchaseColPrice = 5,
    kPurchaseColQuantity = 6,
    kPurchaseColAmount = 7,
    kPurchaseColSupplier = 8,
    kPurchaseColRemark = 9,
    kPurchaseCols = 11
};

// 材料请购 (Picture9): the materials to buy for the order, kept on screen
// only; the item entry Picture12 adds them one at a time, searching the
// catalogue by name or picking from the material tree; Picture11 adds a new
// item to the catalogue as a temporary material (nothing shows it yet).
class PurchasePanel : public QFrame {
public:
    explicit PurchasePanel(QWidget* parent = nullptr);

    // The catalogue the name search and the tree pick read (the window's
    // material catalogue, in its order), and the warehouse items of List3.
    void setCatalogue(const QList<PurchaseMaterial>& catalogue) { catalogue_ = catalogue; }
    const QList<PurchaseMaterial>& catalogue() const { return catalogue_; }
    void setWarehouses(const QStringList& items);

    // 材料请购: centred in the window, the request list emptied, in front.
    void showCentred();
    void 对应请购单列表();
    void Command35_Click();  // 新请购单
    void Command30_Click();  // 添加物品
    void Text14_Change();    // the name search
    void Command41_Click();  // the tree button
    void TreeView3_NodeClick(const QString& key);
    void Command43_Click();  // 确定 of the item entry
    void Command40_Click();  // 确定 of the new-item entry
    void Command38_Click();  // the warehouse arrow
    void List3_Click();
    // The material number the item entry recorded with its name; empty when none.
    const QString& RecordedMaterial() const { return recorded_; }

    QComboBox* Combo7 = nullptr;
    QPushButton* Command35 = nullptr;  // 新请购单
    QPushButton* Command29 = nullptr;  // 确定
    QPushButton* Command36 = nullptr;  // 提交
    QPushButton* Command37 = nullptr;  // 删除
    QPushButton* Command28 = nullptr;  // 打印
    QPushButton* Command32 = nullptr;  // 关闭
    QPushButton* Command30 = nullptr;  // 添加物品
    QPushButton* Command42 = nullptr;  // 修改物品
    QPushButton* Command31 = nullptr;  // 删除物品
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    std::array<QCheckBox*, 2> Check5{};
    QPlainTextEdit* Text13 = nullptr;  // 请购原因
    QLineEdit* Text12 = nullptr;       // 对应仓库
    QToolButton* Command38 = nullptr;
    QListWidget* List3 = nullptr;

    QFrame* Picture12 = nullptr;         // 物资信息
    std::array<QLineEdit*, 6> Text14{};  // 物资名称 .. 供应商
    QPlainTextEdit* Text14_6 = nullptr;  // 备注
    QToolButton* Command41 = nullptr;
    QListWidget* List4 = nullptr;
    platform::KeyedTree* TreeView3 = nullptr;
    QPushButton* Command44 = nullptr;  // 新物品
    QPushButton* Command43 = nullptr;  // 确定
    QPushButton* Command46 = nullptr;  // 关闭

    QFrame* Picture11 = nullptr;  // 请输入新物品信息
    std::array<QLineEdit*, 3> Text15{};
    QPushButton* Command40 = nullptr;  // 确定
    QPushButton* Command39 = nullptr;  // 取消

private:
    // Connects the controls to their handlers.
    void wire();

    // Writes the name box from code, without opening the match list.
    void fillName(const QString& name, const QString& code);

    QList<PurchaseMaterial> catalogue_;
    QString recorded_;
    bool filling_ = false;
};

}  // namespace repair
