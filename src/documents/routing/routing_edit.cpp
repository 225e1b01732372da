// Editing the steps: adding picked posts, the step panel, deleting and
// finding a step.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "app/unsaved_work.h"
#include "documents/routing/routing_panels.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace documents {

namespace {

bool Ask(const QString& question) { return platform::MsgBox::question(question, QString(), platform::MsgIcon::None); }

// A post node's text before its "[", and the holder between it and the end.
void SplitPostNode(const QString& text, QString& post, QString& holder) {
    // The first "[" decides, so a bracket inside a post's name would end the name there.
    const qsizetype bracket = text.indexOf(u'[');
    post = bracket < 0 ? text : text.left(bracket);
    // For "12 Clerk[X]" the bracket is at 8, the rest is "X]" and the end is cut to "X". Without a
    // bracket the holder is empty; without a closing one nothing is cut.
    holder = bracket < 0 ? QString() : text.mid(bracket + 1).chopped(text.endsWith(u']') ? 1 : 0);
}

}  // namespace

// Adds the ticked posts in one go, or in the step-by-step form the single post in the boxes at the
// number typed. False means that nothing was added, and MayLeaveNamedPick hands this result on to
// MayLeaveWork.
bool RoutingPanel::向流转路径中添加环节() {
    if (!StepByStep()) {
        // Every checked post, in the tree's order.
        for (const QString& key : TreeView4->keys()) {
            if (!key.startsWith(u'G') || !TreeView4->isChecked(key))
                continue;
            QString post;
            SplitPostNode(TreeView4->text(key), post, pickedHolder_);
            Text12[0]->setText(TreeView4->text(TreeView4->parentKey(key)));
            Text12[1]->setText(post);
            pickedEnglishName_ = postTags_[4].value(key);
            流转环节 step = StepOfPick(Text12[0]->text(), post, pickedHolder_, pickedEnglishName_, Check6->isChecked());
            // Steps have no order in this form, so they share the number 0, which the step panel
            // shows for them too.
            step.顺序 = QStringLiteral("0");
            流转路径.append(step);
        }
        刷新Grid2();
        // The ticks stay on the tree. Noting them as taken keeps MayLeaveNamedPick from asking
        // about them again.
        markPickTaken();
        return true;
    }
    // A click in TreeView4 fills the department and post boxes together, so an empty department
    // stands for no pick.
    if (Text12[0]->text().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请确定流转环节的信息"));
        return false;
    }
    const std::optional<int> n = StepNumber(Text12[2]->text());
    if (!n) {
        platform::MsgBox::plain(QStringLiteral("流转环节号必须是大于0的整数"));
        return false;
    }
    const int count = 流转路径.isSet() ? 流转路径.count() : 1;
    流转环节 step = StepOfPick(Text12[0]->text(), Text12[1]->text(), pickedHolder_, pickedEnglishName_,
                               Check6->isChecked());
    // A number past the end is not kept: with 3 steps, typing 9 appends the step as number 4.
    // Typing 2 goes to the question below and inserts at 2.
    if (*n > count || !流转路径.isSet()) {
        if (!流转路径.isSet())
            流转路径.clear();
        step.顺序 = QString::number(流转路径.count() + 1);
        流转路径.append(step);
    } else {
        if (!Ask(QStringLiteral("确定指定的流转环节其流转顺序是 ") + Text12[2]->text()))
            return false;
        流转路径.insertAt(step, *n);
    }
    刷新Grid2();
    Text12[0]->clear();
    Text12[1]->clear();
    pickedHolder_.clear();
    // Offers the number after the last step, so the next pick is appended unless the user types
    // another.
    Text12[2]->setText(QString::number(流转路径.count() + 1));
    markPickTaken();
    return true;
}

void RoutingPanel::Picture17_Click(int index) {
    if (index == 1) {
        删除流转环节();
        return;
    }
    platform::FlexGrid* grid = MSFlexGrid2;
    // The step of the cell the button lies on.
    const std::optional<platform::CellSpan> laid = platform::CurrentToLaidCells(Picture17[0], *grid);
    // Cells are counted row by row: with 4 columns, row 1 and column 2 give 6, the seventh step. A
    // button lying on no cell gives -1, and the check below also drops the blank cells after the
    // last step.
    const int i = laid ? laid->row * GridColumns() + laid->col : -1;
    if (i < 0 || i >= 流转路径.count())
        return;
    const 流转环节& step = 流转路径.at(i);
    // Code, blank and name, the form 修改流转环节 splits again when the panel is saved.
    Text1[0]->setText(step.部门 + u' ' + step.部门名称);
    Text1[1]->setText(PostNodeText(step.岗位, step.岗位名称, step.姓名));
    stepEnglishName_ = step.英文名;
    Check1->setChecked(step.是否主送 == 1);
    Check9->setChecked(step.显示收件人 == 1);
    Text1[2]->setText(StepByStep() ? QString::number(i + 1) : QStringLiteral("0"));
    // Comes after the boxes are filled, so that filling them does not count as an edit by the
    // user.
    stepEdits_.markSaved();
    placeStepPanel();
}

void RoutingPanel::placeStepPanel() {
    platform::FlexGrid* grid = MSFlexGrid2;
    // Under the step's button, or left of its end and over the card where the panel ends.
    const int button = Picture17[0]->height();
    platform::LayOnCells(
        Picture2, *grid, {grid->row(), grid->col()},
        [this, button](const QRect& cell, const QWidget& panel) {
            // With 600 pixels of room, a panel 400 wide on a card from 300 to 449 would reach 700,
            // so it starts at 449 + 1 - 400 = 50 and ends with the card.
            int left = cell.left();
            if (left + panel.width() > contentsRect().width())
                left = cell.right() + 1 - panel.width();
            int top = cell.top() + button;
            if (top + panel.height() > contentsRect().height())
                top = cell.top() - panel.height();
            return QRect(QPoint(left, top), panel.size());
        },
        platform::EditorClip::Whole);
}

// The number and the chosen step are checked before anything is written, so false leaves the step
// as it was and the panel open.
bool RoutingPanel::修改流转环节() {
    const bool byStep = StepByStep();
    std::optional<int> n;
    if (byStep) {
        n = StepNumber(Text1[2]->text());
        if (!n || *n > 流转路径.count()) {
            platform::MsgBox::plain(QStringLiteral("流转环节号只能在1 到 ") + QString::number(流转路径.count()) +
                                    QStringLiteral("范围内，请核对流转环节号"));
            return false;
        }
    }
    const std::optional<int> i = chosenStep();
    if (!i)
        return false;
    流转环节& step = 流转路径[*i];
    const PostText department = SplitPostText(Text1[0]->text());
    const PostText post = SplitPostText(Text1[1]->text());
    step.部门 = department.code;
    step.部门名称 = department.name;
    step.岗位 = post.code;
    step.岗位名称 = post.name;
    step.姓名 = post.holder;
    step.英文名 = stepEnglishName_;
    step.是否主送 = Check1->isChecked() ? 1 : 0;
    // Setting the mark goes through the path, while clearing it touches this step alone.
    if (Check9->isChecked())
        流转路径.showAsRecipient(*i, true);
    else
        step.显示收件人 = 0;
    // The typed number counts from 1 and the index from 0, so index 1 with a typed 2 stays put.
    // The move comes last, because `step` and *i mean the place before it.
    if (byStep && *n != *i + 1)
        流转路径.moveTo(*i, *n);
    刷新Grid2();
    Picture2->hide();
    return true;
}

bool RoutingPanel::MayLeaveStep() {
    // isVisibleTo asks whether the step panel is open within this one, which holds even while this
    // one is itself hidden.
    const bool changed = Picture2->isVisibleTo(this) && stepEdits_.any();
    return app::MayLeaveWork(
        changed ? QStringLiteral("流转环节信息") : QString(), [this] { return 修改流转环节(); },
        [this] { Picture2->hide(); });
}

void RoutingPanel::hangStepPostTree() {
    // The box's lower left corner is turned into this panel's coordinates, as the tree does not
    // lie in the box's own parent.
    TreeView5->move(Text1[0]->mapTo(this, QPoint(0, Text1[0]->height())));
    TreeView5->show();
    TreeView5->raise();
}

bool RoutingPanel::MayLeaveNamedPick() {
    const bool picked = Picture13->isVisibleTo(this) && Picture18[1]->isVisibleTo(Picture13) &&
                        (namedPick_.any() || untakenTicks());
    return app::MayLeaveWork(
        picked ? QStringLiteral("指定流转环节") : QString(), [this] { return 向流转路径中添加环节(); },
        [this] {
            Text12[0]->clear();
            Text12[1]->clear();
            pickedHolder_.clear();
            // Departments lose their ticks here too, though tickedPosts counts posts alone.
            // markPickTaken follows last, so the emptied state is what later changes are measured
            // against.
            for (const QString& key : TreeView4->keys())
                if (TreeView4->isChecked(key))
                    TreeView4->setChecked(key, false);
            markPickTaken();
        });
}

QSet<QString> RoutingPanel::tickedPosts() const {
    QSet<QString> ticked;
    // Without boxes a pick lives in Text12, and the tree has no ticks to report.
    if (!TreeView4->checkBoxes())
        return ticked;
    for (const QString& key : TreeView4->keys())
        if (key.startsWith(u'G') && TreeView4->isChecked(key))
            ticked.insert(key);
    return ticked;
}

bool RoutingPanel::untakenTicks() const {
    QSet<QString> ticked = tickedPosts();
    // Just posts ticked since the last add count: G1 and G2 ticked with G1 added leaves G2 and
    // gives true. Unticking an added post gives false.
    return !ticked.subtract(ticksAsAdded_).isEmpty();
}

void RoutingPanel::markPickTaken() {
    namedPick_.markSaved();
    ticksAsAdded_ = tickedPosts();
}

void RoutingPanel::删除流转环节() {
    const std::optional<int> i = chosenStep();
    if (!i)
        return;
    const 流转环节& step = 流转路径.at(*i);
    if (!Ask(QStringLiteral("确定要删除") + step.部门名称 + u' ' + step.岗位名称 + QStringLiteral(" 这个流转环节？")))
        return;
    // The last step is not removed singly: path, grid and chosen cell are emptied together, so
    // chosenStep finds nothing afterwards.
    if (流转路径.count() == 1) {
        流转路径.clear();
        MSFlexGrid2->setRows(0);
        Picture2->hide();
        Picture17[0]->hide();
        Picture17[1]->hide();
        chosenCell_.reset();
        return;
    }
    流转路径.removeAt(*i, StepByStep());
    刷新Grid2();
}

void RoutingPanel::查找流转环节() {
    if (Text7[0]->text().isEmpty() && Text7[1]->text().isEmpty() && Text7[2]->text().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入查询条件"));
        return;
    }
    const int index = 流转路径.find(Text7[0]->text(), Text7[1]->text(), Text7[2]->text());
    if (index < 0) {
        platform::MsgBox::plain(QStringLiteral("匹配环节未找到"));
        return;
    }
    // Goes through the grid's click handler, so an edited step is asked about before the found one
    // is chosen.
    指定Grid2(index);
}

}  // namespace documents
