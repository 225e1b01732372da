#pragma once
// The routing of the document being drafted, hosted by the drafts window: the
// path and its grid (routing_grid.cpp), the path settings of a document name
// and the loading of a stored path (routing_settings.cpp), the editing panels
// (routing_edit.cpp), the saved custom paths (custom_paths.cpp) and the
// department and post pickers (post_pickers.cpp). The panels are built in
// routing_panels.cpp; the path rules are in routing_path.h.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/department_tree.h"
#include "documents/routing/routing_labels.h"
#include "documents/routing/routing_path.h"
#include "documents/routing/routing_store.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

namespace documents {

// What the window lends its routing: the routing panel with its delivery
// options and grid, the approval box of the header, and the recipient panel's
// tree and its department, post and name boxes (Text1(3) to Text1(5)).
struct RoutingHost {
    QWidget* window = nullptr;
    QFrame* Picture3 = nullptr;
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    std::array<QRadioButton*, 2> Option3{};
    QCheckBox* Check5 = nullptr;
    platform::KeyedTree* TreeView6 = nullptr;
    std::array<QLineEdit*, 3> RecipientBoxes{};
};

// Switches the tick boxes of every node of `tree`, and of nodes added later.
void ShowCheckBoxes(platform::KeyedTree& tree, bool on);

// The four post trees by the numbers the pickers know them by.
enum class PostTree { TreeView1 = 1, TreeView4 = 4, TreeView5 = 5, TreeView6 = 6 };

class RoutingPanels : public QObject {
public:
    explicit RoutingPanels(const RoutingHost& host);

    // ---- loading, names, departments, stored documents
    // The department nodes of the four trees and the custom-path lists; false
    // after a failure was shown.
    bool Form_Load();
    void ApplyPathSettings(const QString& nameCode, const std::optional<QString>& draftingDepartment);
    // A stored document of the name `nameCode` keeps to the name's lock on
    // its path as a new draft does; false after a failure was shown.
    bool HoldNameLock(const QString& nameCode);
    // The head post of the drafting department `departmentText` ("code name"):
    // the message and the unresolved head post when it has none.
    db::Result<PostRow> 部门主管(const QString& departmentText);
    // The drafting department changed: the head step follows it.
    void DraftingDepartmentChanged(const QString& departmentText);
    void 获取流转路径(qint64 documentId);
    // The flow form chosen (0 step by step, 1 parallel), as by a click.
    void Option3_Click(int index);
    void 获取收件岗位(const QString& postCode);
    // The recipient chosen (Text1(4)'s post and Text1(5)'s holder), as the
    // path settings or the recipient tree gave it.
    const QString& RecipientPostCode() const { return recipientPostCode_; }
    const QString& RecipientEnglishName() const { return recipientEnglishName_; }
    // Empties the recipient's boxes and the recipient.
    void ClearRecipient();
    void NewDraft();
    // The path cannot be changed: no step is added, moved or deleted and the
    // flow options are off.
    void LockPath(bool locked);
    // The strip's "文件流转路径": the panel in front with its all-steps captions.
    void ShowRoutingPanel();
    void HideRoutingPanel();

    // ---- grid
    void 刷新Grid2();
    void 指定Grid2(int index);
    int GridColumns() const;

    // Routing state.
    RoutingPath 流转路径;
    int 审批文件标志 = 0;
    bool PathLocked = false;  // Picture2's "不可修改"
    QList<app::DepartmentRow> DepartmentList;
    QList<int> UsablePathSingleLevel;
    QList<int> OwnPathSingleLevel;
    QStringList CustomStepEnglishNames;

    // Controls: the panel's labels of Label1, its step boxes Text1(0) to
    // Text1(2) and its drop-down arrows Picture8(5) to Picture8(8).
    RoutingLabels Label1;
    std::array<QLineEdit*, 3> Text1{};
    std::array<QToolButton*, 9> Picture8{};
    QLabel* Label9_1 = nullptr;
    std::array<QLabel*, 2> Picture17{};
    std::array<QPixmap, 4> Image1;
    std::array<QPixmap, 2> Image2;
    QFrame* Picture13 = nullptr;
    std::array<QFrame*, 2> Picture18{};
    QFrame* Picture2 = nullptr;
    QFrame* Picture19 = nullptr;
    QFrame* Picture14 = nullptr;
    QFrame* Picture15 = nullptr;
    QFrame* Picture16 = nullptr;
    std::array<QLineEdit*, 3> Text12{};
    std::array<QLineEdit*, 3> Text7{};
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check9 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    platform::FlexGrid* MSFlexGrid3 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    platform::KeyedTree* TreeView4 = nullptr;
    platform::KeyedTree* TreeView5 = nullptr;

private:
    void Label1_Click(RoutingLabel index);
    void build();
    void buildRoutingControls();
    void buildAddPanel();
    void buildStepPanel();
    void buildFindPanel();
    void buildEditor();
    void wire();
    bool stepByStep() const;

    // Grid (routing_grid.cpp).
    void MSFlexGrid2_Click();
    void placeStepButton(int row, int col);
    // The chosen step: the cell Picture17(0) was put on.
    std::optional<int> chosenStep() const;

    // Editing (routing_edit.cpp).
    void 向流转路径中添加环节();
    void 修改流转环节();
    void 删除流转环节();
    void 查找流转环节();
    void Picture17_Click(int index);
    void proposeStepNumber();

    // Custom paths (custom_paths.cpp).
public:
    void 刷新自定义流转路径();
    bool 添加自定义流转路径();
    bool 自定义流转路径更名();
    void 向流转路径中添加自定义环节();

private:
    void List1_Click();
    void List2_Click();
    void TreeView1_DblClick(const QString& key);
    void MSFlexGrid3_Click();
    // Chooses own path `pathId` for editing; an editor without a path when it is gone.
    void chooseOwnPath(qint64 pathId);
    // Says that a write changed nothing and reads the paths and the path again.
    void ownPathChangedMeanwhile(qint64 pathId);
    void placeEditorMarkers();
    void gridClickAt(int row, int col);
    qint64 chosenOwnPathId() const;

    // Pickers (post_pickers.cpp).
public:
    void 添加岗位信息(const QString& key, PostTree tree);
    void 岗位选择(const QString& key, PostTree tree);
    void 添加下级节点岗位(const QString& key, PostTree tree);

private:
    platform::KeyedTree* treeOf(PostTree tree) const;
    bool LoadDepartmentTree();
    void TreeView_NodeClick(PostTree tree, const QString& key);
    void TreeView4_NodeCheck(const QString& key);

    RoutingHost host_;
    std::optional<std::pair<int, int>> chosenCell_;  // Picture17(0)'s Tag
    bool editingName_ = false;                       // Picture15's Tag "修改"
    QString pickedHolder_;                           // Text12(1)'s Tag
    QString pickedEnglishName_;                      // Text12(0)'s Tag
    QString stepEnglishName_;                        // Text1(1)'s Tag
    QString recipientPostCode_;                      // Text1(4)'s Tag
    QString recipientEnglishName_;                   // Text1(5)'s Tag
    // By tree number: the departments whose posts are in (their "OK" Tag),
    // and each post node's Tag (the holder's English name).
    std::array<QSet<QString>, 7> loadedDepartments_;
    std::array<QHash<QString, QString>, 7> postTags_;
};

}  // namespace documents
