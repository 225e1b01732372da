#pragma once
// The patrol-label panel of 工程项目事务处理 (Picture5(6), "巡查标签生成"): the
// item tree of the project's category, the item grid, the preview, the saved
// labels, printing and saving.
#include <QFrame>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "app/unsaved_edits.h"
#include "platform/grid_editors.h"
#include "projects/transactions/patrol_label_rules.h"
#include "projects/transactions/transaction_store.h"
#include "projects/transactions/transactions_labels.h"

class QLineEdit;
class QPushButton;

namespace output {
class clsQRCode;
}

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace projects {

class PatrolPreview;

class PatrolPanel : public QFrame {
public:
    // The panel acts on the project `opened` gives.
    explicit PatrolPanel(OpenedProject opened, QWidget* parent = nullptr);
    ~PatrolPanel() override;

    // Shows the items of the opened project's category and its saved labels;
    // the title and the item grid start empty.
    void open();

    // A label titled or given items and not saved, while 确定 can save it
    // (a saved label shown again is only previewed and printed).
    QString unsavedWork() const;
    bool saveUnsavedWork() { return 保存二维码标签(); }
    // The print size: no work, nothing stores it.
    QWidget* sizeBox() const;

    void 获取巡检内容(const QString& category);
    void 获取已生成二维码(const QString& projectNumber);
    // False when nothing was stored (said so).
    bool 保存二维码标签();
    void 打印二维码标签();
    // Whether the item of `nodeText` may go into item row `row`; tells the user why not.
    bool 无项目重复(const QString& nodeText, int row);
    void MSFlexGrid7_Click();
    void TreeView2_NodeClick(const QString& key);
    void MSFlexGrid8_Click();
    void Command9_Click(int index);
    void Text9_Change();

private:
    TransactionLabels Label1{};
    QLineEdit* Text8 = nullptr;  // the label's title
    platform::FlexGrid* MSFlexGrid7 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    platform::FlexGrid* MSFlexGrid8 = nullptr;
    PatrolPreview* Picture10 = nullptr;
    QLineEdit* Text9 = nullptr;
    std::array<QPushButton*, 4> Command9{};

    void build();
    void wire();
    // The item grid's rows under its header, the empty row included.
    QList<PatrolItem> patrolItems() const;
    // The item grid back to its header and one empty row.
    void resetPatrolItems();
    void previewPatrolLabel();
    bool mayLeaveLabel();

    OpenedProject opened_;
    bool loaded_ = false;  // a project was opened
    // The QR encoder, made on first use; the last preview's symbol without
    // its margin (null before a preview and after 新增), which is what prints.
    std::unique_ptr<output::clsQRCode> encoder_;
    QImage previewedSymbol_;
    QString previewedTitle_;  // as typed; the label under the preview shows it wrapped
    platform::GridEditors patrolEditors_;
    // The title and the items as last filled or saved.
    app::UnsavedEdits labelEdits_;
    // The row of the saved label shown; 0 for a new label.
    int shownLabelRow_ = 0;
};

}  // namespace projects
