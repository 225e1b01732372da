#include "projects/application/application_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/panel_look.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/approval_status.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

const char* const kIndexProperty = "labelIndex";

}  // namespace

frm工程项目立项申请::frm工程项目立项申请(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程项目立项申请"), QStringLiteral("工程项目立项申请"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildTopBar();
    buildNavigation();
    buildListPanels();
    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(45));
    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    LayOutProjectFrame(this, Picture1[0], Picture1[2], ListPanels, Picture1[1], StatusBar1);

    buildEntryPanel();
    buildStatusPanel();
    buildAddressPanel();
    wire();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
}

frm工程项目立项申请::~frm工程项目立项申请() = default;

QLabel* frm工程项目立项申请::actionLabel(QWidget* parent, int index, const QString& caption) {
    auto* label = named<QLabel>(parent, QStringLiteral("Label1(%1)").arg(index), caption);
    label->setProperty(kIndexProperty, index);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    Label1[size_t(index)] = label;
    return label;
}

void frm工程项目立项申请::buildTopBar() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* row = new QHBoxLayout(Picture1[0]);
    Label1[0] = named<QLabel>(Picture1[0], QStringLiteral("Label1(0)"), QStringLiteral("工程项目立项申请"));
    app::SetTitleFont(Label1[0], 14);
    Label1[21] = named<QLabel>(Picture1[0], QStringLiteral("Label1(21)"), QStringLiteral("管理项目"));
    Text3 = named<QLineEdit>(Picture1[0], QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setFixedWidth(Twips::toPixelsX(3600));
    Command1[5] = named<QToolButton>(Picture1[0], QStringLiteral("Command1(5)"));
    Command1[5]->setText(QStringLiteral("▼"));
    row->addWidget(Label1[0]);
    row->addSpacing(Twips::toPixelsX(600));
    row->addWidget(Label1[21]);
    row->addWidget(Text3);
    row->addWidget(Command1[5]);
    row->addStretch(1);
    row->addWidget(actionLabel(Picture1[0], 3, QStringLiteral("新项目")));
    row->addSpacing(Twips::toPixelsX(300));
    row->addWidget(actionLabel(Picture1[0], 2, QStringLiteral("退出")));
    // 退出 keeps 300 twips from the bar's right end.
    row->setContentsMargins(row->contentsMargins().left(), 0, Twips::toPixelsX(300), 0);

    // The office pop-up below the office box.
    Picture7 = app::NewPanel(this, QStringLiteral("Picture7"));
    Picture7->setFrameShape(QFrame::Box);
    List4 = named<QListWidget>(Picture7, QStringLiteral("List4"));
    auto* popup = new QVBoxLayout(Picture7);
    popup->setContentsMargins(1, 1, 1, 1);
    popup->addWidget(List4);
    Picture7->hide();
}

void frm工程项目立项申请::buildNavigation() {
    Picture1[2] = app::NewPanel(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedWidth(Twips::toPixelsX(2295));
    BuildNavigation(Picture1[2],
                    {{30, 34, 0, "新项目"},
                     {31, 35, 1, "审批中项目"},
                     {32, 36, 2, "在建项目"},
                     {33, 37, 4, "已完成项目"},
                     {23, 22, 5, "未批准项目"}},
                    Label1.data(), Image1.data(),
                    [this](int index, const QString& caption) { return actionLabel(Picture1[2], index, caption); });
}

void frm工程项目立项申请::buildListPanels() {
    ListPanels = named<QStackedWidget>(this, QStringLiteral("ListPanels"));
    // All five lists lie on one rectangle; the chosen one is raised over the others.
    qobject_cast<QStackedLayout*>(ListPanels->layout())->setStackingMode(QStackedLayout::StackAll);
    // Each list sits in its frame under its title; the panel's resize fits
    // the frame to the panel and the grid into the frame.
    auto panel = [this](const char* name, int titleIndex, const char* heading, const char* shapeName,
                        const char* gridName, const QString& format) {
        QFrame* p = app::NewPanel(ListPanels, QString::fromUtf8(name));
        auto* title = named<QLabel>(p, QStringLiteral("Label1(%1)").arg(titleIndex), QString::fromUtf8(heading));
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        title->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(60), Twips::toPixelsX(3000), Twips::toPixelsY(330));
        Label1[size_t(titleIndex)] = title;
        auto* shape = named<QFrame>(p, QString::fromUtf8(shapeName));
        shape->setFrameShape(QFrame::Box);
        shape->move(Twips::toPixelsX(90), Twips::toPixelsY(420));
        auto* grid = named<FlexGrid>(shape, QString::fromUtf8(gridName));
        grid->move(Twips::toPixelsX(30), Twips::toPixelsY(30));
        grid->setRows(1);
        grid->setFormatString(format);
        p->installEventFilter(this);
        ListPanels->addWidget(p);
        return std::pair{p, grid};
    };
    std::tie(Picture2, MSFlexGrid1) = panel(
        "Picture2", 5, "新工程申请", "Shape1", "MSFlexGrid1",
        GridFormat(ProjectListColumns(false) +
                   QList<FormatColumn>{{"操作", '^', 3}, {"操作", '^', 3}, {"操作", '^', 3}, {"", 0, 0}}));
    std::tie(Picture4, MSFlexGrid3) = panel(
        "Picture4", 4, "审批中项目", "Shape3", "MSFlexGrid3",
        GridFormat(ProjectListColumns(false) + QList<FormatColumn>{{"操作", '^', 3}, {"操作", '^', 9}, {"", 0, 0}}));
    // The other lists begin with the office, number and name.
    const QList<FormatColumn> office = {{"对应项目", '<', 18}, {"工程编号", '<', 33}, {"工程名称", '<', 35}};
    const QList<FormatColumn> hidden = {{"", 0, 0}};
    std::tie(Picture5, MSFlexGrid4) = panel(
        "Picture5", 24, "在建工程", "Shape4", "MSFlexGrid4",
        GridFormat(
            QList<FormatColumn>{{"序", 0, 2}} + office +
            QList<FormatColumn>{
                {"类别", '<', 3}, {"批准日期", '<', 18}, {"预算金额", '>', 9}, {"状态", '<', 37}, {"操作", '^', 3}} +
            hidden));
    // Completed projects show what their filling writes: twelve columns.
    std::tie(Picture6, MSFlexGrid5) = panel("Picture6", 25, "已完成工程", "Shape5", "MSFlexGrid5",
                                            GridFormat(QList<FormatColumn>{{"序", 0, 2}} + office +
                                                       QList<FormatColumn>{{"类别", '<', 3},
                                                                           {"批准日期", '<', 18},
                                                                           {"预算金额", '>', 9},
                                                                           {"结算金额", '>', 9},
                                                                           {"", 0, 0},
                                                                           {"备注", '<', 30},
                                                                           {"操作", '^', 3}} +
                                                       hidden));
    std::tie(Picture10, MSFlexGrid7) = panel(
        "Picture10", 40, "未批准工程", "Shape6", "MSFlexGrid7",
        GridFormat(
            QList<FormatColumn>{{"序", 0, 3}} + office +
            QList<FormatColumn>{
                {"类别", '<', 9}, {"提交日期", '<', 18}, {"审批日期", '<', 18}, {"操作", '^', 3}, {"操作", '^', 8}} +
            hidden));
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3, MSFlexGrid4, MSFlexGrid5, MSFlexGrid7}) {
        grid->installEventFilter(this);
        grid->setColWidth(grid->cols() - 1, 0);
        for (int c = 0; c + 1 < grid->cols(); ++c)
            grid->setFixedAlignment(c, grid == MSFlexGrid7 ? grid->colAlignment(c) : FlexGrid::CellAlign::Centre);
    }
}

void frm工程项目立项申请::buildEntryPanel() {
    Picture3 = app::NewPanel(this, QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(Picture3);
    Label1[6] = named<QLabel>(Picture3, QStringLiteral("Label1(6)"), QStringLiteral("新工程立项审批单"));
    app::SetTitleFont(Label1[6], 12);
    Label1[29] = named<QLabel>(Picture3, QStringLiteral("Label1(29)"));
    grid->addWidget(Label1[6], 0, 0, 1, 4);
    grid->addWidget(Label1[29], 1, 0, 1, 4);
    const char* const captions[10] = {"申报单位", "申报人",
                                      "申报日期", "工程地址",
                                      "工程类别", "工程部位或项目(名称)",
                                      "工程期限", "急修项目",
                                      "情况概述", "出资方（业委会）要求"};
    // The category, urgent-item and address boxes have a button that opens their pop-up.
    const int popupOf[10] = {-1, -1, -1, 2, 0, -1, -1, 1, -1, -1};
    for (int i = 0; i < 10; ++i) {
        Text1[size_t(i)] = named<QLineEdit>(Picture3, QStringLiteral("Text1(%1)").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture3), 2 + i / 2, (i % 2) * 2);
        QWidget* field = Text1[size_t(i)];
        if (const int b = popupOf[i]; b >= 0) {
            Command1[size_t(b)] = named<QToolButton>(Picture3, QStringLiteral("Command1(%1)").arg(b));
            Command1[size_t(b)]->setText(QStringLiteral("…"));
            field = new QWidget(Picture3);
            auto* row = new QHBoxLayout(field);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            row->addWidget(Text1[size_t(i)], 1);
            row->addWidget(Command1[size_t(b)]);
        }
        grid->addWidget(field, 2 + i / 2, (i % 2) * 2 + 1);
    }
    Text1[4]->setReadOnly(true);
    List1 = named<QListWidget>(Picture3, QStringLiteral("List1"));
    List2 = named<QListWidget>(Picture3, QStringLiteral("List2"));
    for (QListWidget* list : {List1, List2}) {
        list->setFrameShape(QFrame::Box);
        list->resize(Twips::toPixelsX(2400), Twips::toPixelsY(2000));
    }
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char* urgent : {"电梯", "给排水", "消防", "屋面外墙渗漏", "屋面外墙脱落"})
        List2->addItem(QString::fromUtf8(urgent));
    List1->hide();
    List2->hide();
    auto* attachments = new QHBoxLayout;
    attachments->addWidget(new QLabel(QStringLiteral("附件"), Picture3));
    attachments->addWidget(actionLabel(Picture3, 26, QStringLiteral("添加")));
    attachments->addWidget(actionLabel(Picture3, 27, QStringLiteral("删除")));
    attachments->addStretch(1);
    grid->addLayout(attachments, 7, 0, 1, 4);
    MSFlexGrid2 = named<FlexGrid>(Picture3, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString(
        GridFormat({{"附件名称", '<', 0}, {"附件性质", '^', 0}, {"操作", '^', 0}, {"", 0, 0}}));
    grid->addWidget(MSFlexGrid2, 8, 0, 1, 4);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    for (auto [index, caption] : {std::pair{12, "确定"}, {17, "提交"}, {18, "作废"}, {13, "返回"}})
        actions->addWidget(actionLabel(Picture3, index, QString::fromUtf8(caption)));
    grid->addLayout(actions, 9, 0, 1, 4);
    grid->setRowStretch(8, 1);
    Picture3->hide();
}

void frm工程项目立项申请::buildStatusPanel() {
    const StatusPanel status = BuildStatusPanel(this, [this](QWidget* parent, int index, const QString& caption) {
        return actionLabel(parent, index, caption);
    });
    Picture9 = status.panel;
    Label1[38] = status.title;
    MSFlexGrid6 = status.grid;
}

void frm工程项目立项申请::buildAddressPanel() {
    Picture8 = app::NewPanel(this, QStringLiteral("Picture8"));
    Picture8->setFrameShape(QFrame::Box);
    Picture8->resize(Twips::toPixelsX(4200), Twips::toPixelsY(5400));
    auto* layout = new QVBoxLayout(Picture8);
    Label6[0] = named<QLabel>(Picture8, QStringLiteral("Label6(0)"), QStringLiteral("报修地址"));
    Combo3 = named<QComboBox>(Picture8, QStringLiteral("Combo3"));
    TreeView1 = named<platform::KeyedTree>(Picture8, QStringLiteral("TreeView1"));
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    Command2 = app::NewButton(Picture8, QStringLiteral("Command2"), QStringLiteral("确定"));
    Command15 = app::NewButton(Picture8, QStringLiteral("Command15"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command15);
    layout->addWidget(Label6[0]);
    layout->addWidget(Combo3);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);
    Picture8->hide();
}

void frm工程项目立项申请::wire() {
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command15, &QPushButton::clicked, Picture8, &QWidget::hide);
    for (int i : {0, 1, 2, 5})
        connect(Command1[size_t(i)], &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List4, &QListWidget::itemClicked, this, [this] { List4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid3_DblClick(); });
    connect(MSFlexGrid4, &FlexGrid::clicked, this, [this] { MSFlexGrid4_Click(); });
    connect(MSFlexGrid4, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid4_DblClick(); });
    connect(MSFlexGrid7, &FlexGrid::clicked, this, [this] { MSFlexGrid7_Click(); });
    connect(MSFlexGrid7, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid7_DblClick(); });
}

bool frm工程项目立项申请::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3, MSFlexGrid4, MSFlexGrid5, MSFlexGrid7}) {
            if (watched == grid)
                fitListGrid(grid);
            else if (watched == grid->parentWidget()->parentWidget())
                fitListPanel(grid);
        }
    if (event->type() == QEvent::MouseButtonRelease && watched->property(kIndexProperty).isValid()) {
        auto* label = static_cast<QLabel*>(watched);
        if (label->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Label1_Click(watched->property(kIndexProperty).toInt());
            return true;
        }
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm工程项目立项申请::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    placeFloatingPanels();
}

void frm工程项目立项申请::placeFloatingPanels() {
    // The entry and approval panels keep their size, centred over the lists
    // (within the window); the office pop-up hangs below the office box.
    auto centre = [this](QWidget* panel, int widthTwips, int heightTwips) {
        const QSize size(std::min(Twips::toPixelsX(widthTwips), width()),
                         std::min(Twips::toPixelsY(heightTwips), height()));
        panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    };
    centre(Picture3, 10725, 8385);
    centre(Picture9, 12405, 8385);
    Picture3->layout()->activate();
    // The attachment's name takes what its two narrow columns leave.
    MSFlexGrid2->setColWidth(0, std::max(600, Twips::fromPixelsX(MSFlexGrid2->width()) - 1500 - 270));
    const QPoint below = Text3->mapTo(this, QPoint(0, Text3->height()));
    Picture7->setGeometry(below.x(), below.y(), Text3->width(), Twips::toPixelsY(3000));
}

void frm工程项目立项申请::fitListPanel(FlexGrid* grid) {
    // The frame keeps 45 twips from the panel's right and bottom edges, the
    // grid 30 from the frame's; a panel too small for them shows nothing.
    auto* shape = grid->parentWidget();
    const QWidget* panel = shape->parentWidget();
    const QSize frame(std::max(0, panel->width() - shape->x() - Twips::toPixelsX(45)),
                      std::max(0, panel->height() - shape->y() - Twips::toPixelsY(45)));
    shape->resize(frame);
    grid->resize(std::max(0, frame.width() - Twips::toPixelsX(60)), std::max(0, frame.height() - Twips::toPixelsY(60)));
}

void frm工程项目立项申请::fitListGrid(FlexGrid* grid) {
    // Column 3 takes the width the others leave, never less than 1200 twips.
    int others = 0;
    for (int c = 0; c + 1 < grid->cols(); ++c)
        if (c != 3)
            others += grid->colWidth(c);
    grid->setColWidth(grid->cols() - 1, 0);
    grid->setColWidth(3, std::max(kListNameColumnMinimum, Twips::fromPixelsX(grid->width()) - others - 270));
}

void frm工程项目立项申请::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

}  // namespace projects
