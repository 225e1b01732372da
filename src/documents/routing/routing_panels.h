#pragma once
// The routing panel of 新建文件 (Picture3): the path of the document being
// drafted and its grid (routing_grid.cpp), the path settings of a document
// name and the loading of a stored path (routing_settings.cpp), the editing
// panels (routing_edit.cpp), the saved custom paths (custom_paths.cpp) and
// the department and post pickers (post_pickers.cpp). The panel and its
// controls are built in routing_panels.cpp; the path rules are in
// routing_path.h.
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/department_tree.h"
#include "app/unsaved_edits.h"
#include "documents/routing/routing_labels.h"
#include "documents/routing/routing_path.h"
#include "documents/routing/routing_store.h"

class QCheckBox;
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

// Switches the tick boxes of every node of `tree`, and of nodes added later.
void ShowCheckBoxes(platform::KeyedTree& tree, bool on);
// The departments of `departments` as the post pickers show them, the top
// ones first, each with its sub-departments.
void AddDepartmentNodes(platform::KeyedTree& tree, const QList<app::DepartmentRow>& departments);
// The posts of the department node `key` under it as "code name [holder]",
// each post's holder's English name into `englishNames`; a post already in
// the tree stays as it is. False after a failure was shown.
bool AddPostNodes(platform::KeyedTree& tree, const QString& key, QHash<QString, QString>& englishNames);

// The three post trees of the panel by the numbers the pickers know them by.
enum class PostTree { TreeView1 = 1, TreeView4 = 4, TreeView5 = 5 };

// What a name's path settings make of the header's 审批文件 box.
struct ApprovalBox {
    std::optional<bool> checked;  // nothing: as it is
    bool freed = false;           // the name leaves it to the user
};

class RoutingPanel : public QFrame {
public:
    // The panel on `window`, which gives its links their hover look; hidden.
    explicit RoutingPanel(QWidget* window);

    // ---- loading, names, departments, stored documents
    // The department nodes of the four trees and the custom-path lists; false
    // after a failure was shown.
    bool Form_Load();
    // The path a new draft of the name `nameCode` starts with, and the form
    // and lock of it; what the name says of the approval box.
    ApprovalBox ApplyPathSettings(const QString& nameCode, const std::optional<QString>& draftingDepartment);
    // A stored document of the name `nameCode` keeps to the name's lock on
    // its path as a new draft does; false after a failure was shown.
    bool HoldNameLock(const QString& nameCode);
    // The head post of the drafting department `departmentText` ("code name"):
    // the message and the unresolved head post when it has none.
    db::Result<PostRow> 部门主管(const QString& departmentText);
    // The drafting department changed: the head step follows it.
    void DraftingDepartmentChanged(const QString& departmentText);
    // Before the drafting department changes: false when the head step would
    // follow it and an open step typed is kept (取消 or a refused 确定).
    bool MayChangeDraftingDepartment(const QString& departmentText);
    void 获取流转路径(qint64 documentId);
    // The flow form chosen (0 step by step, 1 parallel), as by a click.
    void Option3_Click(int index);
    // The flow form `form` shown and taken, as a stored document has it.
    void SetFlowForm(int form);
    // Whether the user may choose the flow form.
    void AllowFlowForm(bool allowed);
    // Step by step (逐级流转), not parallel.
    bool StepByStep() const;
    void NewDraft();
    // The path cannot be changed: no step is added, moved or deleted and the
    // flow options are off.
    void LockPath(bool locked);
    // The strip's "文件流转路径": the panel in front with its all-steps captions.
    void ShowRoutingPanel();
    void HideRoutingPanel();
    // While a step is changed in its panel and not confirmed with 确定, or a
    // post is picked to add and not added: the message that names it, for an
    // action that writes the path; empty otherwise.
    QString unconfirmedStep() const;
    // A name typed or a flow form changed in the custom paths' name box and
    // not confirmed with its 确定: the name of that work, empty otherwise.
    QString unsavedPathName() const;
    // The name box's 确定: true once the path is added or renamed and the
    // box closed; false when refused (the box says why and stays).
    bool ConfirmPathName();
    // Before the name box is closed, emptied or left behind: the one gate.
    bool MayLeavePathName();
    // The same for a step changed in the step panel (its 确定 takes it) and
    // for a post picked to add (its 确定 adds it).
    bool MayLeaveStep();
    // Whether the head step takes the head of `departmentText`.
    bool HeadFollows(const QString& departmentText) const;
    bool MayLeaveNamedPick();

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

    // Controls: the panel's labels of Label1, its flow form, grid and frame,
    // its step boxes Text1(0) to Text1(2) and its drop-down arrows
    // Picture8(5) to Picture8(8).
    RoutingLabels Label1;
    std::array<QRadioButton*, 2> Option3{};
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QFrame* Shape5 = nullptr;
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label1_Click(RoutingLabel index);
    void build();
    void buildFrame();
    void buildRoutingControls();
    void buildAddPanel();
    void buildStepPanel();
    void buildFindPanel();
    void buildEditor();
    void wire();
    // The grid's columns follow the panel's width.
    void LayOut();
    void PlaceLinks();

    // Grid (routing_grid.cpp).
    void MSFlexGrid2_Click();
    void placeStepButton(int row, int col);
    // Chooses the grid's current cell: red text and the step buttons.
    void chooseCurrentCell();
    // A click on a flow option: the work of the form shown goes through the gate first.
    void Option3_Pick(int index);
    // The chosen step: the cell Picture17(0) was put on.
    std::optional<int> chosenStep() const;

    // Editing (routing_edit.cpp).
    // True once the picked posts are in the path.
    bool 向流转路径中添加环节();
    // True once the step panel's values are in the step and the panel closed.
    bool 修改流转环节();
    void 删除流转环节();
    void 查找流转环节();
    void Picture17_Click(int index);
    // The step panel under the chosen step's card, as it is filled.
    void placeStepPanel();
    // The step panel's post drop-down under its department box.
    void hangStepPostTree();
    void proposeStepNumber();
    // The posts ticked in TreeView4.
    QSet<QString> tickedPosts() const;
    // A post ticked and not added since the last add.
    bool untakenTicks() const;
    // The add panel's pick and ticks as added (or as the panel opened).
    void markPickTaken();

    // Custom paths (custom_paths.cpp).
public:
    void 刷新自定义流转路径();
    bool 添加自定义流转路径();
    bool 自定义流转路径更名();
    void 向流转路径中添加自定义环节();

private:
    void List1_Click();
    void List2_Click();
    // A path picked in List2: the name box's work goes through the gate first.
    void List2_Pick();
    // The editor and its name box hidden.
    void HideEditor();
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

    QWidget* window_;
    int laidOutColumns_ = -1;
    std::optional<std::pair<int, int>> chosenCell_;  // Picture17(0)'s Tag
    bool editingName_ = false;                       // Picture15's Tag "修改"
    qint64 renamingPath_ = 0;                        // the own path the name box renames
    QString pickedHolder_;                           // Text12(1)'s Tag
    QString pickedEnglishName_;                      // Text12(0)'s Tag
    QString stepEnglishName_;                        // Text1(1)'s Tag
    app::UnsavedEdits stepEdits_;                    // the step panel as filled or confirmed
    app::UnsavedEdits namedPick_;                    // the post to add, as shown or added
    app::UnsavedEdits nameBox_;                      // the name box as opened
    QSet<QString> ticksAsAdded_;                     // the posts ticked at the last add
    int flowForm_ = 0;                               // the flow form shown (Option3's index)
    qint64 editedPath_ = 0;                          // the own path the editor shows
    // By tree number: the departments whose posts are in (their "OK" Tag),
    // and each post node's Tag (the holder's English name).
    std::array<QSet<QString>, 6> loadedDepartments_;
    std::array<QHash<QString, QString>, 6> postTags_;
};

}  // namespace documents
