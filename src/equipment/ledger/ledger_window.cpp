/*
 * Builds the window's controls at fixed positions in twips, joins their signals to the handlers
 * and fits the stretching parts to the window's size. The constructor goes in order: the labels,
 * Text3 and the trees, then the panels, then the status bar, then the connections and a first
 * layout. Form_Resize gives the trees, the bottom panel and the status bar their geometry, at the
 * end of construction and again at each resize event. It uses those pointers without a check, so
 * it may run only once they all exist.
 */
#include "equipment/ledger/ledger_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "equipment/ledger/label_panel.h"
#include "output/qr_code.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::Twips;

namespace {

// In twips. The lowest control of the panel, Text2, ends at 495 + 315 = 810, which leaves 150
// below it.
constexpr int kBottomPanelHeight = 960;

}  // namespace

frm设备台账::frm设备台账(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备台账"), QStringLiteral("设备台账"));
    // A widget not yet shown gets its resize event only when it is shown, so Form_Resize is not
    // reached here, while its controls are still null.
    resize(sizeHint());

    Label1 = named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("请选择部门"));
    Twips::place(Label1, 120, 90, 3300, 255);
    Label2 = named<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("设备列表"));
    Twips::place(Label2, 3540, 90, 1100, 255);
    Label3 = named<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("【红色表示已报废设备、设施】"));
    Label3->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    Twips::place(Label3, 4700, 90, 4200, 255);
    Text3 = named<QLineEdit>(this, QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Twips::place(Text3, 120, 390, 3300, 315);
    TreeView2 = named<platform::KeyedTree>(this, QStringLiteral("TreeView2"));
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));

    buildBottomPanel();
    // Must come before NotWork below, which is handed DTPicker1 and Check1 and would otherwise get
    // null pointers.
    buildScrapPanel();
    Picture10 = new InspectionLabelPanel(this);
    // The scrap date and tick go with the scrap's own question; the label
    // size with the print.
    NotWork({DTPicker1, Check1, Picture10->Text9});
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    // Panel 7 is the wide free panel.
    if (QLabel* free = StatusBar1->findChild<QLabel*>(QStringLiteral("Panel7")))
        free->setMinimumWidth(Twips::toPixelsX(2400));
    wire();
    Form_Resize();
}

// Defined here, where qr_code.h makes clsQRCode a complete type: the header only declares it, and
// the unique_ptr needs the whole type to delete it.
frm设备台账::~frm设备台账() = default;

void frm设备台账::buildBottomPanel() {
    Picture2 = named<QFrame>(this, QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    auto* categoryCaption = named<QLabel>(Picture2, QStringLiteral("Label4"), QStringLiteral("设备、设施类别"));
    Twips::place(categoryCaption, 120, 150, 1400, 255);
    Text1 = named<QLineEdit>(Picture2, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Twips::place(Text1, 1560, 105, 3600, 315);
    auto* pieceCaption = named<QLabel>(Picture2, QStringLiteral("Label5"), QStringLiteral("所属设备、设施"));
    Twips::place(pieceCaption, 120, 540, 1400, 255);
    Text2 = named<QLineEdit>(Picture2, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Twips::place(Text2, 1560, 495, 3600, 315);
    // Each row ties a member pointer to its object name, caption and width in twips; the order of
    // the rows is the order of the buttons from left to right.
    const struct {
        QPushButton** slot;
        const char* name;
        const char* caption;
        int width;
    } buttons[] = {
        {&Command1, "Command1", "新增", 1000},       {&Command2, "Command2", "查看", 1000},
        {&Command3, "Command3", "删除", 1000},       {&Command4, "Command4", "报废", 1000},
        {&Command8, "Command8", "设备二维码", 1300}, {&Command5, "Command5", "退出", 1000},
    };
    int left = 5400;
    for (const auto& b : buttons) {
        *b.slot = app::NewButton(Picture2, QString::fromUtf8(b.name), QString::fromUtf8(b.caption));
        Twips::place(*b.slot, left, 225, b.width, 495);
        // The gap is 60 twips: the buttons start at 5400, 6460, 7520, 8580, 9640 and 11000, and
        // the last ends at 12000, within the design width of 13200. A wider button pushes along
        // those after it.
        left += b.width + 60;
    }
}

void frm设备台账::buildScrapPanel() {
    Frame1 = app::FloatingPanel(this, QStringLiteral("Frame1"));
    Frame1->resize(Twips::toPixelsX(3135), Twips::toPixelsY(2715));
    QWidget* title = app::PanelTitleRow(Frame1, QStringLiteral("报废处理"));
    Twips::place(title, 0, 0, 3135, 360);
    auto* dateCaption = named<QLabel>(Frame1, QStringLiteral("Label6"), QStringLiteral("报废日期"));
    Twips::place(dateCaption, 240, 660, 900, 255);
    DTPicker1 = named<QDateEdit>(Frame1, QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Twips::place(DTPicker1, 1200, 615, 1650, 345);
    Check1 = named<QCheckBox>(Frame1, QStringLiteral("Check1"), QStringLiteral("系统内设备同时报废"));
    Twips::place(Check1, 240, 1230, 2700, 300);
    Command6 = app::NewButton(Frame1, QStringLiteral("Command6"), QStringLiteral("确定"));
    Twips::place(Command6, 420, 1890, 1000, 420);
    Command7 = app::NewButton(Frame1, QStringLiteral("Command7"), QStringLiteral("取消"));
    Twips::place(Command7, 1700, 1890, 1000, 420);
}

void frm设备台账::wire() {
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView2_NodeClick(key); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // Cancel runs no handler: the panel is only hidden, so the date and the tick stay as they
    // were.
    connect(Command7, &QPushButton::clicked, Frame1, &QWidget::hide);
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

QSize frm设备台账::sizeHint() const { return {Twips::toPixelsX(13200), Twips::toPixelsY(8400)}; }

void frm设备台账::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

void frm设备台账::Form_Resize() {
    const int bar = StatusBar1->sizeHint().height();
    const int panel = Twips::toPixelsY(kBottomPanelHeight);
    StatusBar1->setGeometry(0, height() - bar, width(), bar);
    Picture2->setGeometry(0, height() - bar - panel, width(), panel);
    // Both trees end 30 twips above the bottom panel.
    const int treeTop = Text3->y() + Text3->height() + Twips::toPixelsY(15);
    const int treeBottom = height() - bar - panel - Twips::toPixelsY(30);
    // This tree starts below Text3, at 390 + 315 + 15 = 720 twips; a window too low gives it
    // height 0, not a negative one.
    TreeView2->setGeometry(Text3->x(), treeTop, Text3->width(), std::max(0, treeBottom - treeTop));
    const int right = Text3->x() + Text3->width() + Twips::toPixelsX(15);
    // This tree starts level with the top of Text3. At the design width it begins at 120 + 3300 +
    // 15 = 3435 twips and is 13200 - 3435 - 15 = 9750 wide.
    TreeView1->setGeometry(right, Text3->y(), std::max(0, width() - right - Twips::toPixelsX(15)),
                           std::max(0, treeBottom - Text3->y()));
}

}  // namespace equipment
