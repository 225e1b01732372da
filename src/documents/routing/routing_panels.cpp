/*
 * Creates the routing panel's controls once, connects their signals and turns link clicks into
 * changes of the path or of the floating panels. The constructor runs build(), then wire(), then
 * takes the starting state of three UnsavedEdits records; the order matters because each step uses
 * the controls made before it. Clicks on links meet in Label1_Click, which asks a MayLeave gate
 * before it closes or refills a panel holding unconfirmed work, and does nothing further when the
 * gate refuses. A resize goes through LayOut, which redraws the grid only when its number of
 * columns changes and then reopens the step panel over the same step. Sizes are written in twips
 * and turned into pixels through Twips, except for the card and arrow pictures, which are drawn in
 * pixels.
 */
#include "documents/routing/routing_panels.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

#include "app/label_array.h"
#include "app/panel_look.h"
#include "app/unsaved_work.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace routing_labels;

namespace {

using platform::Twips;

// A step card: a coloured band down its left side, an arrow when a further
// step follows.
QPixmap Card(const QColor& band, bool arrow) {
    // The size equals the icon size that buildRoutingControls gives the grid, so a card is shown
    // unscaled; change both together. The arrow runs from x = 10 to x = 21, the last pixel column,
    // with its tip at half height (y = 40).
    QPixmap card(22, 80);
    card.fill(Qt::white);
    QPainter p(&card);
    p.fillRect(0, 0, 6, 80, band);
    if (arrow) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(band);
        p.setPen(Qt::NoPen);
        const QPointF tip[] = {{10, 30}, {21, 40}, {10, 50}};
        p.drawPolygon(tip, 3);
    }
    return card;
}

// The same 14 by 14 picture for both directions: only the three corner points differ, and the
// ground stays transparent so that whatever lies below shows through.
QPixmap Arrow(bool up) {
    QPixmap arrow(14, 14);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3A, 0x6E, 0xA5));
    p.setPen(Qt::NoPen);
    const QPointF upTip[] = {{7, 2}, {13, 11}, {1, 11}};
    const QPointF downTip[] = {{1, 3}, {13, 3}, {7, 12}};
    p.drawPolygon(up ? upTip : downTip, 3);
    return arrow;
}

// The routing grid marks its chosen step by red text alone, not by the
// selection colours.
class StepCardLook : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Two steps remove the selection look: the base colour is painted over the cell here, and
    // initStyleOption, which the inherited paint calls, drops the selected and focus flags. With
    // the fill alone the inherited paint would draw the highlight again.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view has laid the selection under the cell already.
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    // Runs on the copy of the option made for painting, so the grid's real selection and current
    // cell are untouched. The base call must come first, because it fills the option from the
    // index.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

// Where the custom-path editor opens while the routing panel has room for it.
QPoint EditorPlace() { return {Twips::toPixelsX(5400), Twips::toPixelsY(480)}; }

// Width and height are in twips. The panel starts hidden and without a place of its own: the
// caller moves it, or it is placed when it is opened, as the step panel is by placeStepPanel.
QFrame* FloatingPanel(QWidget* parent, const QString& name, int width, int height) {
    auto* panel = app::named<QFrame>(parent, name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
    panel->hide();
    // Opened over the grid, it stays inside a panel grown smaller.
    platform::KeepInsideHolder(panel);
    return panel;
}

// Read-only by default, since most of these boxes show what a picker put in; a box meant for
// typing passes false. The height is fixed at 300 twips, which the places of the drop-down lists
// below the boxes count on.
QLineEdit* PanelBox(QWidget* parent, const QString& name, int left, int top, int width, bool readOnly = true) {
    auto* box = app::named<QLineEdit>(parent, name);
    box->setReadOnly(readOnly);
    Twips::place(box, left, top, width, 300);
    return box;
}

// Takes its place from the box, so the box must already have its geometry. QRect::right() is the
// last pixel inside the box: a box at x = 100 and 50 wide gives 149, and the arrow starts at 150
// without a gap or overlap.
QToolButton* DropArrow(QWidget* parent, const QString& name, QLineEdit* beside) {
    auto* arrow = app::named<QToolButton>(parent, name);
    arrow->setArrowType(Qt::DownArrow);
    arrow->setCursor(Qt::PointingHandCursor);
    const QRect r = beside->geometry();
    arrow->setGeometry(r.right() + 1, r.top(), Twips::toPixelsX(255), r.height());
    return arrow;
}

platform::KeyedTree* PostTreeView(QWidget* parent, const QString& name) {
    auto* tree = app::named<platform::KeyedTree>(parent, name);
    tree->setHeaderHidden(true);
    return tree;
}

}  // namespace

RoutingPanel::RoutingPanel(QWidget* window) : QFrame(window), window_(window) {
    setObjectName(QStringLiteral("Picture3"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    // Two colours in pairs: within each pair the first card has the arrow to a further step and
    // the second has none, so indexes 0 and 2 carry an arrow and 1 and 3 do not. Code that picks a
    // card relies on this order.
    Image1 = {Card(QColor(0x2E, 0x9E, 0x4F), true), Card(QColor(0x2E, 0x9E, 0x4F), false),
              Card(QColor(0x1E, 0x6F, 0xC8), true), Card(QColor(0x1E, 0x6F, 0xC8), false)};
    Image2 = {Arrow(true), Arrow(false)};
    build();
    wire();
    // Taken after build(), since the records hold the controls themselves. The number box
    // Text12[2] is left out of namedPick_, so a step number filled in by proposeStepNumber does
    // not count as work to be asked about.
    stepEdits_ = app::UnsavedEdits({Text1[0], Text1[1], Text1[2], Check1, Check9});
    namedPick_ = app::UnsavedEdits({Text12[0], Text12[1]});
    nameBox_ = app::UnsavedEdits({Text6, Check2});
    hide();
}

// Only one message comes back, and a changed step is named before a pick not yet added. Ticks in
// the tree are checked apart through untakenTicks(), because namedPick_ watches only the two text
// boxes.
QString RoutingPanel::unconfirmedStep() const {
    // The step panel comes back with the routing panel; the add panel does not.
    if (Picture2->isVisibleTo(this) && stepEdits_.any())
        return QStringLiteral("流转环节信息已修改，请先确定");
    if (Picture13->isVisible() && Picture18[1]->isVisibleTo(Picture13) && (namedPick_.any() || untakenTicks()))
        return QStringLiteral("指定流转环节尚未添加，请先确定");
    return QString();
}

// isHidden() looks at the box's own state, not at its parents'. A name typed in an open box
// therefore still counts while the editor or the whole panel around it is out of sight.
QString RoutingPanel::unsavedPathName() const {
    return !Picture15->isHidden() && nameBox_.any() ? QStringLiteral("自定义流转路径") : QString();
}

// editingName_, set when the box was opened, decides between renaming and adding. Both the box's
// 确定 and the gate below come through here, so a refused name leaves the box open in either case.
bool RoutingPanel::ConfirmPathName() {
    if (!(editingName_ ? 自定义流转路径更名() : 添加自定义流转路径()))
        return false;
    Picture15->hide();
    return true;
}

// Hiding the box is enough to drop its work, because unsavedPathName() reports nothing for a
// hidden box; the text left in it is replaced at the next opening.
bool RoutingPanel::MayLeavePathName() {
    return app::MayLeaveWork(
        unsavedPathName(), [this] { return ConfirmPathName(); }, [this] { Picture15->hide(); });
}

// Asks nothing, so callers pass MayLeavePathName() first. The name box is a child of the editor
// but is hidden on its own account: otherwise it would reappear with the editor the next time that
// is shown.
void RoutingPanel::HideEditor() {
    Picture15->hide();
    Picture14->hide();
}

// Tests the parallel option, so the answer is also true if neither button is checked.
bool RoutingPanel::StepByStep() const { return !Option3[1]->isChecked(); }

// setChecked() does not emit clicked, so Option3_Pick and its question about unconfirmed work are
// bypassed; the form is taken by calling Option3_Click directly. `form` is used as an array index
// and must be 0 or 1.
void RoutingPanel::SetFlowForm(int form) {
    Option3[std::size_t(form)]->setChecked(true);
    Option3_Click(form);
}

void RoutingPanel::AllowFlowForm(bool allowed) {
    for (QRadioButton* option : Option3)
        option->setEnabled(allowed);
}

void RoutingPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    LayOut();
}

// Qt also sends a Hide event when a parent of the button is hidden, but isHidden() is then still
// false. The tree thus closes only when the button itself is hidden. The event is passed on, not
// swallowed.
bool RoutingPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture8[7] && event->type() == QEvent::Hide && Picture8[7]->isHidden())
        TreeView1->hide();
    return QFrame::eventFilter(watched, event);
}

void RoutingPanel::LayOut() {
    // A step open in its panel stays open over its card when the columns
    // change: a resize asks nothing and drops nothing.
    const int openStep = Picture2->isVisibleTo(this) ? chosenStep().value_or(-1) : -1;
    // Both open states are read before the redraw below, because 刷新Grid2 hides the step panel and
    // they could not be recovered afterwards.
    const bool postTreeOpen = TreeView5->isVisibleTo(this);
    const int w = Twips::fromPixelsX(width());
    const int top = 480;
    Twips::place(MSFlexGrid2, kRoutingGridLeft, top, w - kRoutingGridLeft - 45,
                 Twips::fromPixelsY(height()) - top - 45);
    const int columns = RoutingColumns(w);
    // At least one column: a narrow panel shows one step per row.
    MSFlexGrid2->setCols(qMax(1, columns));
    for (int c = 0; c < MSFlexGrid2->cols(); ++c)
        MSFlexGrid2->setColWidth(c, kRoutingColumnWidth);
    // The count compared is the one from RoutingColumns, not the grid's own, which is raised to at
    // least 1. laidOutColumns_ starts at -1, so a first count of 0 or more draws the grid; later a
    // change of height, or of width within the same count, leaves the cells as they are.
    if (columns != laidOutColumns_) {
        laidOutColumns_ = columns;
        刷新Grid2();
        if (openStep >= 0) {
            // Steps run row by row, so the same step moves to another cell when the columns
            // change. Step 7 sits at row 1, column 3 with four columns (7 / 4 and 7 % 4), and at
            // row 2, column 1 with three.
            const int cols = GridColumns();
            MSFlexGrid2->setRow(openStep / cols);
            MSFlexGrid2->setCol(openStep % cols);
            // Scrolling comes before placing: the step panel goes under the card, so the card has
            // to be in view first. chooseCurrentCell() in turn works on the row and column just
            // set.
            MSFlexGrid2->scrollTo(MSFlexGrid2->model()->index(openStep / cols, openStep % cols));
            chooseCurrentCell();
            placeStepPanel();
            // Where the card has no place on screen yet, the panel stays where it was.
            Picture2->show();
            if (postTreeOpen)
                hangStepPostTree();
        }
    }
    // Read back from the grid rather than computed again, so the frame follows the width it really
    // got after rounding to pixels. The frame stands out 30 twips on each side, hence the added
    // 60.
    const int gridWidth = Twips::fromPixelsX(MSFlexGrid2->width());
    Twips::place(Shape5, kRoutingGridLeft - 30, top - 30, gridWidth + 60,
                 Twips::fromPixelsY(MSFlexGrid2->height()) + 60);
    const int labelWidth = Twips::fromPixelsX(Label1[kRoutingBack]->width());
    // 返回 ends 45 twips short of the grid's right edge. It must be placed before PlaceLinks(),
    // which measures the room for the other links from its left end.
    Twips::place(Label1[kRoutingBack], kRoutingGridLeft + gridWidth - labelWidth - 45, 120, labelWidth, 300);
    PlaceLinks();
}

void RoutingPanel::PlaceLinks() {
    // The links fit their captions and keep their places while there is room;
    // where the row would run into 返回 at the right end, each moves left just
    // enough, so that no link lies over another.
    const int gap = Twips::toPixelsX(120);
    // Works from right to left in pixels; `limit` is where the next link must end. With a limit of
    // 700 and a gap of 8, a link 100 wide that wants to start at 673 gets min(673, 600) = 600, and
    // the link to its left must end by 592.
    int limit = Label1[kRoutingBack]->x() - gap;
    const auto place = [&](QLabel* link, int designLeft) {
        // The width comes from the present caption, so a link whose text has changed needs
        // PlaceLinks() again, as ShowRoutingPanel does.
        const int width = link->sizeHint().width();
        const int left = std::min(Twips::toPixelsX(designLeft), limit - width);
        link->setGeometry(left, link->y(), width, link->height());
        return left;
    };
    limit = place(Label1[kNoneReply], 10100) - gap;
    limit = place(Label1[kAllReply], 8500) - gap;
    limit = place(Label1[kFind], 7900) - gap;
    // The add link and the note that the path cannot be changed share one design position, so both
    // are fitted against the same limit and neither pushes the other aside.
    place(Label1[kAddStep], 5700);
    place(Label9_1, 5700);
}

// buildFrame comes first because buildRoutingControls sets up the grid it creates. Qt puts later
// children above earlier ones, so the floating panels made after the grid lie over it.
void RoutingPanel::build() {
    buildFrame();
    buildRoutingControls();
    buildAddPanel();
    buildStepPanel();
    buildFindPanel();
    buildEditor();
}

void RoutingPanel::buildFrame() {
    app::Caption(Label1, this, kRoutingTitle, QStringLiteral("文件流转路径"), 120, 120, 1500);
    app::Caption(Label1, this, kFlowFormCaption, QStringLiteral("文件流转形式："), 1800, 120, 1400);
    Option3[0] = app::named<QRadioButton>(this, QStringLiteral("Option3(0)"), QStringLiteral("逐级流转"));
    Twips::place(Option3[0], 3200, 90, 1200, 300);
    Option3[1] = app::named<QRadioButton>(this, QStringLiteral("Option3(1)"), QStringLiteral("平行流转"));
    Twips::place(Option3[1], 4400, 90, 1200, 300);
    // This left position is only provisional: LayOut moves the link to the right end of the grid.
    app::Link(Label1, this, kRoutingBack, QStringLiteral("返回"), 6000, 120, 600);
    Shape5 = app::named<QFrame>(this, QStringLiteral("Shape5"));
    Shape5->setFrameShape(QFrame::Box);
    MSFlexGrid2 = app::named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(0);
    // Step by step is the starting form and agrees with flowForm_, which starts at 0.
    Option3[0]->setChecked(true);
}

void RoutingPanel::buildRoutingControls() {
    QFrame* panel = this;
    Label9_1 = app::Caption(panel, QStringLiteral("Label9(1)"), QStringLiteral("（流转路径不能修改）"), 5700, 120,
                            2100);
    Label9_1->hide();
    app::Link(Label1, panel, kAddStep, QStringLiteral("添加流转环节"), 5700, 120, 1300);
    app::Link(Label1, panel, kFind, QStringLiteral("查找"), 7900, 120, 500);
    app::Link(Label1, panel, kAllReply, QStringLiteral("全部需回复"), 8500, 120, 1500);
    app::Link(Label1, panel, kNoneReply, QStringLiteral("全部可不回复"), 10100, 120, 1700);
    const QStringList captions = {QStringLiteral("修改"), QStringLiteral("删除")};
    for (int i = 0; i < 2; ++i) {
        // Created as an ActionLabel but kept in an array of QLabel pointers; wire() casts it back
        // to reach its clicked signal, so the type made here must stay an ActionLabel. The index,
        // 0 for 修改 and 1 for 删除, is what Picture17_Click receives.
        auto* button = app::named<platform::ActionLabel>(panel, app::ArrayItemName("Picture17", i), captions[i]);
        button->setAlignment(Qt::AlignCenter);
        button->setFrameShape(QFrame::Box);
        button->setAutoFillBackground(true);
        button->resize(Twips::toPixelsX(540), Twips::toPixelsY(270));
        button->hide();
        Picture17[std::size_t(i)] = button;
    }
    MSFlexGrid2->setIconSize(QSize(22, 80));
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    MSFlexGrid2->setItemDelegate(new StepCardLook(MSFlexGrid2));
    // Without fixed rows and columns the first step is cell (0, 0), which the row and column
    // arithmetic for a step depends on.
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setFixedCols(0);
}

void RoutingPanel::buildAddPanel() {
    Picture13 = FloatingPanel(this, QStringLiteral("Picture13"), 5200, 5900);
    Picture13->move(Twips::toPixelsX(60), Twips::toPixelsY(480));
    app::Caption(Label1, Picture13, kAddTitle, QStringLiteral("添加流转环节"), 120, 90, 1500);
    app::Link(Label1, Picture13, kShowCustomSteps, QStringLiteral("添加自定义的环节"), 1700, 90, 1700);
    app::Link(Label1, Picture13, kShowNamedStep, QStringLiteral("添加指定流转环节"), 3400, 90, 1700);
    app::Link(Label1, Picture13, kAddClose, QStringLiteral("关闭"), 4600, 400, 500);

    // The named post: one picked in the tree, or the checked ones.
    Picture18[1] = app::named<QFrame>(Picture13, QStringLiteral("Picture18(1)"));
    // Both pages of the add panel have this same rectangle and fill their own background, so the
    // one in front covers the other. This page is the one shown at first; Picture18[0] starts
    // hidden.
    Twips::place(Picture18[1], 30, 720, 5140, 5150);
    Picture18[1]->setAutoFillBackground(true);
    app::Caption(Picture18[1], QStringLiteral("Label6(0)"), QStringLiteral("指定流转环节"), 120, 30, 1500);
    const QStringList captions = {QStringLiteral("部门"), QStringLiteral("岗位"), QStringLiteral("环节")};
    for (int i = 0; i < 3; ++i) {
        app::Caption(Picture18[1], app::ArrayItemName("Label7", i), captions[i], 120, 390 + i * 390, 500);
        // Only the third box, the step number, can be typed in, and it is kept narrow to leave
        // room for the tick box beside it. Department and post are read-only and come from the
        // tree.
        Text12[std::size_t(i)] = PanelBox(Picture18[1], app::ArrayItemName("Text12", i), 660, 360 + i * 390,
                                          i == 2 ? 700 : 4300, i != 2);
    }
    Check6 = app::named<QCheckBox>(Picture18[1], QStringLiteral("Check6"), QStringLiteral("需回复或需审批"));
    Twips::place(Check6, 1530, 1200, 2000, 300);
    TreeView4 = PostTreeView(Picture18[1], QStringLiteral("TreeView4"));
    Twips::place(TreeView4, 120, 1560, 4900, 3075);
    app::Link(Label1, Picture18[1], kAddNamedStep, QStringLiteral("确定"), 4400, 4740, 500);

    // A saved custom path.
    Picture18[0] = app::named<QFrame>(Picture13, QStringLiteral("Picture18(0)"));
    Twips::place(Picture18[0], 30, 720, 5140, 5150);
    Picture18[0]->setAutoFillBackground(true);
    Picture18[0]->hide();
    app::Caption(Picture18[0], QStringLiteral("Label6(1)"), QStringLiteral("自定义流转环节"), 120, 30, 1500);
    Text4 = PanelBox(Picture18[0], QStringLiteral("Text4"), 120, 400, 3600);
    Picture8[5] = DropArrow(Picture18[0], QStringLiteral("Picture8(5)"), Text4);
    app::Link(Label1, Picture18[0], kEditOwnPaths, QStringLiteral("编辑"), 4300, 400, 500);
    app::Caption(Label1, Picture18[0], kCustomPathForm, QStringLiteral("流转方式：逐级流转"), 120, 800, 3000);
    Check7 = app::named<QCheckBox>(Picture18[0], QStringLiteral("Check7"), QStringLiteral("采用覆盖方式添加"));
    Twips::place(Check7, 120, 1200, 2400, 300);
    app::Caption(Picture18[0], QStringLiteral("Label8(0)"),
                 QStringLiteral("【提醒】如采用覆盖方式添加，将会覆盖已经设置的"), 120, 1600, 4900);
    app::Caption(Picture18[0], QStringLiteral("Label8(1)"),
                 QStringLiteral("流转环节，否则将添加在已经设置的流转环节之后。"), 120, 1900, 4900);
    app::Link(Label1, Picture18[0], kAddCustomSteps, QStringLiteral("确定"), 4400, 2400, 500);
    List1 = app::named<platform::DropDownList>(Picture18[0], QStringLiteral("List1"));
    // The list lies exactly under its box and arrow: 3600 twips of box and 255 of arrow give 3855,
    // and the box's top of 400 with its height of 300 gives the list's top of 700. A change to
    // Text4 has to be carried over here.
    List1->setMinimumWidth(Twips::toPixelsX(3855));
    List1->move(Twips::toPixelsX(120), Twips::toPixelsY(700));
    List1->hide();
}

void RoutingPanel::buildStepPanel() {
    Picture2 = FloatingPanel(this, QStringLiteral("Picture2"), 4700, 2200);
    app::Caption(Picture2, QStringLiteral("Label10(0)"), QStringLiteral("流转环节信息"), 120, 60, 1500);
    const QStringList captions = {QStringLiteral("部门"), QStringLiteral("岗位"), QStringLiteral("环节")};
    for (int i = 0; i < 3; ++i) {
        app::Caption(Picture2, app::ArrayItemName("Label11", i), captions[i], 120, 420 + i * 390, 500);
        // As in the add panel, only the step number is open to typing; the department and post are
        // shown but changed through the drop-down tree.
        Text1[std::size_t(i)] = PanelBox(Picture2, app::ArrayItemName("Text1", i), 660, 390 + i * 390,
                                         i == 2 ? 700 : 3600, i != 2);
    }
    Picture8[8] = DropArrow(Picture2, QStringLiteral("Picture8(8)"), Text1[0]);
    Check1 = app::named<QCheckBox>(Picture2, QStringLiteral("Check1"), QStringLiteral("需回复或需审批"));
    Twips::place(Check1, 1500, 1170, 1800, 300);
    Check9 = app::named<QCheckBox>(Picture2, QStringLiteral("Check9"), QStringLiteral("显示为收件人"));
    Twips::place(Check9, 3300, 1170, 1350, 300);
    app::Link(Label1, Picture2, kDeleteStep, QStringLiteral("删除"), 2500, 1650, 500);
    app::Link(Label1, Picture2, kChangeStep, QStringLiteral("确定"), 3200, 1650, 500);
    app::Link(Label1, Picture2, kStepBack, QStringLiteral("返回"), 3900, 1650, 500);
    // The post drop-down hangs in the routing panel, over the grid.
    TreeView5 = PostTreeView(this, QStringLiteral("TreeView5"));
    // At 3600 twips high the tree is taller than the step panel's 2200. As a child of that panel
    // it would be cut off at its lower edge.
    TreeView5->resize(Twips::toPixelsX(3600), Twips::toPixelsY(3600));
    TreeView5->hide();
}

void RoutingPanel::buildFindPanel() {
    Picture19 = FloatingPanel(this, QStringLiteral("Picture19"), 3600, 1900);
    Picture19->move(Twips::toPixelsX(7900), Twips::toPixelsY(480));
    const QStringList captions = {QStringLiteral("部门"), QStringLiteral("岗位"), QStringLiteral("审批人")};
    for (int i = 0; i < 3; ++i) {
        app::Caption(Picture19, app::ArrayItemName("Label12", i), captions[i], 120, 150 + i * 390, 700);
        // Unlike the boxes of the other panels, these three take typing, because they hold search
        // text and not a picked post.
        Text7[std::size_t(i)] = PanelBox(Picture19, app::ArrayItemName("Text7", i), 840, 120 + i * 390, 2600, false);
    }
    app::Link(Label1, Picture19, kFindOk, QStringLiteral("确定"), 2200, 1380, 500);
    app::Link(Label1, Picture19, kFindBack, QStringLiteral("返回"), 2900, 1380, 500);
}

void RoutingPanel::buildEditor() {
    Picture14 = FloatingPanel(this, QStringLiteral("Picture14"), 9000, 5900);
    Picture14->move(EditorPlace());
    app::Caption(Picture14, QStringLiteral("Label6(2)"), QStringLiteral("自定义流转环节设置"), 120, 90, 2000);
    Text5 = PanelBox(Picture14, QStringLiteral("Text5"), 120, 450, 3300);
    Picture8[6] = DropArrow(Picture14, QStringLiteral("Picture8(6)"), Text5);
    app::Link(Label1, Picture14, kAddOwnPath, QStringLiteral("+ 添加"), 3900, 450, 800);
    app::Link(Label1, Picture14, kDeleteOwnPath, QStringLiteral("× 删除"), 4800, 450, 800);
    app::Link(Label1, Picture14, kRenameOwnPath, QStringLiteral("┫ 修改"), 5700, 450, 800);
    app::Link(Label1, Picture14, kEditorBack, QStringLiteral("返回"), 8300, 90, 500);
    app::Caption(Label1, Picture14, kOwnPathForm, QStringLiteral("本流转环节设定为 逐级流转"), 6600, 450, 2300);
    // Renaming and deleting need a chosen path. Opening the editor through kEditOwnPaths clears
    // the choice and disables both links again.
    Label1[kDeleteOwnPath]->setEnabled(false);
    Label1[kRenameOwnPath]->setEnabled(false);

    MSFlexGrid3 = app::named<platform::FlexGrid>(Picture14, QStringLiteral("MSFlexGrid3"));
    Twips::place(MSFlexGrid3, 360, 840, 8520, 4950);
    MSFlexGrid3->setCols(8);
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setFixedRows(1);
    MSFlexGrid3->setFixedCols(0);
    const QStringList headers = {
        QStringLiteral("序"),   QStringLiteral("部门"), QStringLiteral("岗位"), QStringLiteral("姓名"),
        QStringLiteral("操作"), QStringLiteral("操作"), QStringLiteral("操作"), QString()};
    // The visible columns add up to 8100 twips, which fits the grid's 8520 without scrolling
    // sideways. The eighth column has no header and zero width, so nothing in it is seen.
    const int widths[] = {400, 2700, 2300, 1200, 600, 450, 450, 0};
    for (int c = 0; c < 8; ++c) {
        MSFlexGrid3->setTextMatrix(0, c, headers[c]);
        MSFlexGrid3->setColWidth(c, widths[c]);
    }
    for (int c = 1; c <= 3; ++c) {
        MSFlexGrid3->setColAlignment(c, platform::FlexGrid::CellAlign::Left);
        MSFlexGrid3->setFixedAlignment(c, platform::FlexGrid::CellAlign::Left);
    }
    for (int c = 4; c <= 6; ++c)
        MSFlexGrid3->setColAlignment(c, platform::FlexGrid::CellAlign::Centre);
    MSFlexGrid3->setColForeColor(4, QColor(255, 0, 0));
    Picture16 = app::named<QFrame>(Picture14, QStringLiteral("Picture16"));
    Picture16->setFrameShape(QFrame::Box);
    Picture16->setStyleSheet(QStringLiteral("background: #3A6EA5"));
    Picture16->resize(Twips::toPixelsX(150), Twips::toPixelsY(240));
    Picture16->hide();
    Picture8[7] = app::named<QToolButton>(Picture14, QStringLiteral("Picture8(7)"));
    Picture8[7]->setText(QStringLiteral("+"));
    Picture8[7]->resize(Twips::toPixelsX(300), Twips::toPixelsY(240));
    Picture8[7]->hide();
    TreeView1 = PostTreeView(Picture14, QStringLiteral("TreeView1"));
    Twips::place(TreeView1, 3000, 840, 3600, 4950);
    TreeView1->hide();
    List2 = app::named<platform::DropDownList>(Picture14, QStringLiteral("List2"));
    // Sized as List1 is: 3300 twips of box and 255 of arrow give 3555, and a box at 450 that is
    // 300 high puts the list at 750.
    List2->setMinimumWidth(Twips::toPixelsX(3555));
    List2->move(Twips::toPixelsX(120), Twips::toPixelsY(750));
    List2->hide();

    Picture15 = FloatingPanel(Picture14, QStringLiteral("Picture15"), 3600, 1300);
    app::Caption(Picture15, QStringLiteral("Label6(3)"), QStringLiteral("名称"), 120, 150, 500);
    Text6 = PanelBox(Picture15, QStringLiteral("Text6"), 660, 120, 2800, false);
    Check2 = app::named<QCheckBox>(Picture15, QStringLiteral("Check2"), QStringLiteral("逐级流转"));
    Twips::place(Check2, 660, 500, 1400, 300);
    app::Link(Label1, Picture15, kNameOk, QStringLiteral("确定"), 2300, 880, 500);
    app::Link(Label1, Picture15, kNameCancel, QStringLiteral("取消"), 2900, 880, 500);
}

void RoutingPanel::wire() {
    // One list serves both the click connection and the hover filter, so a new link has to be
    // entered here as well as in Label1_Click to respond.
    const std::initializer_list<RoutingLabel> links = {
        kEditOwnPaths, kFind,       kAddOwnPath,     kDeleteOwnPath,   kEditorBack,    kRenameOwnPath,
        kNameOk,       kNameCancel, kAddStep,        kRoutingBack,     kDeleteStep,    kChangeStep,
        kStepBack,     kAddClose,   kAddCustomSteps, kShowCustomSteps, kShowNamedStep, kAddNamedStep,
        kFindOk,       kFindBack,   kAllReply,       kNoneReply};
    app::ConnectActions(Label1, links, this, [this](RoutingLabel index) { Label1_Click(index); });
    // The window gives the links their hover look.
    for (RoutingLabel index : links)
        Label1[index]->installEventFilter(window_);
    for (int i = 0; i < 2; ++i)
        connect(static_cast<platform::ActionLabel*>(Picture17[std::size_t(i)]), &platform::ActionLabel::clicked, this,
                [this, i] { Picture17_Click(i); });
    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    // clicked comes from the user's action and not from setChecked(), so only a real choice is put
    // through the gate in Option3_Pick.
    for (int i = 0; i < 2; ++i)
        connect(Option3[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option3_Pick(i); });
    // The connections below copy this lambda, because they outlive wire(). A second click on the
    // same arrow closes the list again.
    const auto dropDown = [](QWidget* list) {
        list->setVisible(!list->isVisible());
        list->raise();
    };
    connect(Picture8[5], &QToolButton::clicked, this, [this, dropDown] { dropDown(List1); });
    connect(Picture8[6], &QToolButton::clicked, this, [this, dropDown] { dropDown(List2); });
    connect(Picture8[7], &QToolButton::clicked, this, [this, dropDown] { dropDown(TreeView1); });
    // The post tree belongs to the row of the add button: it leaves with it.
    Picture8[7]->installEventFilter(this);
    // Not the shared toggle: the step panel moves with its card, so the tree has to be hung anew
    // at each opening.
    connect(Picture8[8], &QToolButton::clicked, this, [this] {
        if (TreeView5->isVisible()) {
            TreeView5->hide();
            return;
        }
        hangStepPostTree();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Pick(); });
    connect(MSFlexGrid3, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this,
            [this](const QString& key) { TreeView1_DblClick(key); });
    const std::pair<platform::KeyedTree*, PostTree> trees[] = {
        {TreeView1, PostTree::TreeView1}, {TreeView4, PostTree::TreeView4}, {TreeView5, PostTree::TreeView5}};
    for (const auto& [tree, number] : trees) {
        // A plain copy is captured because C++17 does not let a lambda capture a structured
        // binding. Each connection so keeps its own tree number.
        const PostTree n = number;
        connect(tree, &platform::KeyedTree::nodeClicked, this,
                [this, n](const QString& key) { TreeView_NodeClick(n, key); });
    }
    connect(TreeView4, &platform::KeyedTree::nodeChecked, this,
            [this](const QString& key, bool) { TreeView4_NodeCheck(key); });
}

// The panel is shown before the questions are put, so work the user decides to keep is already in
// view. The two gates are independent: keeping the pick does not stop the editor from being
// closed, nor the reverse.
void RoutingPanel::ShowRoutingPanel() {
    show();
    raise();
    // Work left in the add panel or the editor is asked about; 取消 keeps it open.
    if (MayLeaveNamedPick())
        Picture13->hide();
    if (MayLeavePathName())
        HideEditor();
    // Only the value 1 selects the approval wording. The captions differ in length, so the links
    // are placed again once both are set.
    const bool approval = 审批文件标志 == 1;
    Label1[routing_labels::kAllReply]->setText(approval ? QStringLiteral("全部为审批环节")
                                                        : QStringLiteral("全部需回复"));
    Label1[routing_labels::kNoneReply]->setText(approval ? QStringLiteral("全部为非审批环节")
                                                         : QStringLiteral("全部可不回复"));
    PlaceLinks();
}

// A refusal at either gate leaves the panel and the editor open. A changed step is not asked about
// here, since it stays in its panel and returns when the routing panel is shown again.
void RoutingPanel::HideRoutingPanel() {
    if (!MayLeavePathName() || !MayLeaveNamedPick())
        return;
    hide();
    HideEditor();
}

// In the cases that can lose work the gate comes first, and a refusal leaves the switch before
// anything is hidden, cleared or filled.
void RoutingPanel::Label1_Click(RoutingLabel index) {
    const auto front = [](QWidget* panel) { app::ShowInside(panel); };
    switch (index) {
    case kAddStep:
        if (!MayLeaveStep() || !MayLeaveNamedPick())
            break;
        front(Picture13);
        Picture2->hide();
        proposeStepNumber();
        // Comes last so that what the panel shows on opening is the starting point; only a pick or
        // tick made after this counts as not yet added.
        markPickTaken();
        break;
    case kAddClose:
        if (MayLeaveNamedPick())
            Picture13->hide();
        break;
    case kShowCustomSteps:
        if (MayLeaveNamedPick())
            front(Picture18[0]);
        break;
    case kShowNamedStep:
        if (!MayLeaveNamedPick())
            break;
        front(Picture18[1]);
        proposeStepNumber();
        markPickTaken();
        break;
    case kAddNamedStep:
        // The grid drawn anew hides the step panel.
        if (MayLeaveStep())
            向流转路径中添加环节();
        break;
    case kDeleteStep: 删除流转环节(); break;
    case kChangeStep: 修改流转环节(); break;
    case kStepBack:
        if (MayLeaveStep())
            Picture2->hide();
        break;
    case kRoutingBack: HideRoutingPanel(); break;
    case kFind: front(Picture19); break;
    case kFindOk: 查找流转环节(); break;
    case kFindBack: Picture19->hide(); break;
    case kAllReply:
    case kNoneReply:
        // With no path set there is nothing to mark. The step gate is needed because the redraw
        // closes the step panel and with it any change not confirmed.
        if (流转路径.isSet() && MayLeaveStep()) {
            流转路径.setAllReply(index == kAllReply ? 1 : 0);
            刷新Grid2();
        }
        break;
    case kEditOwnPaths:
        if (!MayLeavePathName())
            break;
        // The gate can also pass with the name box still open, when nothing in it was changed, so
        // it is hidden here explicitly.
        Picture15->hide();
        editedPath_ = 0;
        Picture14->move(EditorPlace());
        front(Picture14);
        Text5->clear();
        // One row is the header alone. Together with editedPath_ at 0 this opens the editor with
        // no path chosen, whatever it showed before.
        MSFlexGrid3->setRows(1);
        Label1[kDeleteOwnPath]->setEnabled(false);
        Label1[kRenameOwnPath]->setEnabled(false);
        Picture16->hide();
        Picture8[7]->hide();
        break;
    case kAddOwnPath:
        if (!MayLeavePathName())
            break;
        Picture15->move(Text5->pos());
        front(Picture15);
        Text6->clear();
        // A new path starts parallel, whatever the box showed at its last use.
        Check2->setChecked(false);
        editingName_ = false;
        // Must follow the clearing of the text and the tick, or those resets would themselves
        // count as unsaved edits.
        nameBox_.markSaved();
        break;
    case kRenameOwnPath:
        if (!MayLeavePathName())
            break;
        Text6->setText(Text5->text());
        // The box shows the path's own flow form: a rename keeps it unless changed.
        Check2->setChecked(OwnPathSingleLevel.value(List2->currentRow(), 1) == 0);
        front(Picture15);
        editingName_ = true;
        // The path is fixed when the box opens, so the rename has its target recorded apart from
        // the list's current row.
        renamingPath_ = chosenOwnPathId();
        nameBox_.markSaved();
        break;
    // The result can be ignored: ConfirmPathName closes the box itself on success and leaves it
    // open otherwise.
    case kNameOk: ConfirmPathName(); break;
    case kNameCancel:
        if (MayLeavePathName())
            Picture15->hide();
        break;
    case kEditorBack:
        if (MayLeavePathName())
            HideEditor();
        break;
    case kAddCustomSteps:
        if (MayLeaveStep())
            向流转路径中添加自定义环节();
        break;
    default: break;  // "× 删除" has no action
    }
}

// Worked out anew from the path and the flow form at each call, so it replaces whatever number was
// in the box.
void RoutingPanel::proposeStepNumber() { Text12[2]->setText(ProposedStepNumber(流转路径, StepByStep())); }

}  // namespace documents
