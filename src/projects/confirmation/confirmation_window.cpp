/*
 * Builds the window's widgets, connects them and keeps their sizes in step with the window. The
 * constructor makes the top bar, navigation and list panels, lays them out, then makes the
 * floating panels and calls wire(), which needs all of them to exist. The four lists share one
 * index, 0 to 3, across panel, frame, grid, search box and button. The floating panels do not call
 * each other: they report through callbacks set in wire(), and the window opens the next panel or
 * handles the outcome.
 */
#include "projects/confirmation/confirmation_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "app/panel_look.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "projects/application_sheet_view.h"
#include "projects/confirmation/confirmation_sheet_panel.h"
#include "projects/confirmation/revocation_panel.h"
#include "projects/confirmation/sheet_print_panel.h"
#include "projects/confirmation/sheet_processing_panel.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;

using namespace confirmation_labels;

frm工程确认::frm工程确认(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程确认"), QStringLiteral("工程确认"));
    // Set before anything is built, because the list titles copy font() and the search lines are
    // measured once, while they are being built.
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildTopBar();
    buildNavigation();
    buildListPanels();
    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(45));
    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    LayOutProjectFrame(this, Picture1[0], Picture1[2], ListPanels, Picture1[1], StatusBar1);

    // These panels are children of the window and stay out of the frame's layout;
    // placeFloatingPanels() positions them. Being created after the frame's parts, they also stack
    // above them.
    Picture3 = named<ConfirmationSheetPanel>(this, QStringLiteral("Picture3"));
    Picture14 = named<ApplicationSheetView>(
        this, QStringLiteral("Picture14"),
        ApplicationSheetView::Names{kApplicationNumber, kApplicationTitle, QStringLiteral("MSFlexGrid8")});
    Picture9 = named<RevocationPanel>(this, QStringLiteral("Picture9"));
    Picture10 = named<SheetPrintPanel>(this, QStringLiteral("Picture10"));
    Picture11 = named<SheetProcessingPanel>(this, QStringLiteral("Picture11"));
    // The search boxes find a project in a list; nothing they hold is stored.
    NotWork({SearchBox[0], SearchBox[1], SearchBox[2], SearchBox[3]});
    wire();
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
}

frm工程确认::~frm工程确认() = default;

void frm工程确认::buildTopBar() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* row = new QHBoxLayout(Picture1[0]);
    row->setContentsMargins(Twips::toPixelsX(120), 0, Twips::toPixelsX(300), 0);
    app::SetTitleFont(NewConfirmationLabel(Label1, Picture1[0], kWindowTitle, QStringLiteral("工程确认处理")), 14);
    NewConfirmationLabel(Label1, Picture1[0], kCategoryCaption, QStringLiteral("工程类别"));
    Text10 = named<QLineEdit>(Picture1[0], QStringLiteral("Text10"));
    Text10->setReadOnly(true);
    Text10->setFixedWidth(Twips::toPixelsX(3000));
    Command7 = named<QToolButton>(Picture1[0], QStringLiteral("Command7"));
    Command7->setText(QStringLiteral("▼"));
    row->addWidget(Label1[kWindowTitle]);
    row->addSpacing(Twips::toPixelsX(600));
    row->addWidget(Label1[kCategoryCaption]);
    row->addWidget(Text10);
    row->addWidget(Command7);
    row->addStretch(1);
    row->addWidget(NewActionLabel(Label1, Picture1[0], kExit, QStringLiteral("退出")));

    // The category pop-up below the category box.
    Picture13 = app::NewPanel(this, QStringLiteral("Picture13"));
    Picture13->setFrameShape(QFrame::Box);
    List4 = named<platform::DropDownList>(Picture13, QStringLiteral("List4"));
    auto* popup = new QVBoxLayout(Picture13);
    popup->setContentsMargins(1, 1, 1, 1);
    // The frame grows with its list.
    popup->setSizeConstraint(QLayout::SetMinimumSize);
    popup->addWidget(List4);
    Picture13->hide();
}

void frm工程确认::buildNavigation() {
    Picture1[2] = app::NewPanel(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedWidth(Twips::toPixelsX(2295));
    // Each entry pairs an item label with its count label. wire() names the same four items again,
    // so an item added here must be added there too for its click to reach Label1_Click.
    BuildNavigation(
        Picture1[2],
        {{kAwaitingItem, kAwaitingCount, 0, "待确认项目"},
         {kConfirmingItem, kConfirmingCount, 1, "确认中项目"},
         {kConfirmedItem, kConfirmedCount, 2, "已确认项目"},
         {kNotConfirmedItem, kNotConfirmedCount, 4, "未确认项目"}},
        Label1.data(), Image1.data(),
        [this](int index, const QString& caption) -> QLabel* {
            return NewActionLabel(Label1, Picture1[2], ConfirmationLabel(index), caption);
        },
        400);
}

void frm工程确认::buildListPanels() {
    ListPanels = named<QStackedWidget>(this, QStringLiteral("ListPanels"));
    struct ListPanelSetup {
        const char* panel;
        const char* title;
        const char* grid;
        const char* box;
        const char* button;
        const char* shape;
        QList<FormatColumn> actions;
    };
    // The position in this table is the index i used for every part of a list, and Search_Click
    // has its own grid array in the same order. Reordering the entries means reordering the two
    // arrays below and that one. The first two lists have two action columns, the others one, so
    // column counts differ between the grids.
    const ListPanelSetup setups[4] = {
        {"Picture2",
         "待确认工程项目",
         "MSFlexGrid1",
         "Text1",
         "Command8",
         "Shape1",
         {FormatColumn{"操作", '^', 12}, FormatColumn{"操作", '^', 7}}},
        {"Picture4",
         "确认中工程项目",
         "MSFlexGrid2",
         "Text11",
         "Command9",
         "Shape3",
         {FormatColumn{"操作", '^', 12}, FormatColumn{"操作", '^', 12}}},
        {"Picture5", "已确认工程项目", "MSFlexGrid3", "Text12", "Command10", "Shape4", {FormatColumn{"操作", '^', 12}}},
        {"Picture6",
         "未确认或已撤销工程项目",
         "MSFlexGrid4",
         "Text13",
         "Command11",
         "Shape5",
         {FormatColumn{"操作", '^', 12}}},
    };
    // Addresses of the members, so that the loop can set Picture2 or MSFlexGrid1 itself once the
    // widget is made.
    QFrame** panels[4] = {&Picture2, &Picture4, &Picture5, &Picture6};
    FlexGrid** grids[4] = {&MSFlexGrid1, &MSFlexGrid2, &MSFlexGrid3, &MSFlexGrid4};
    for (int i = 0; i < 4; ++i) {
        const ListPanelSetup& s = setups[i];
        // fitListPanel(i) uses Shape[i] and the grid inside it, so both must exist by the time
        // this callback first runs.
        QFrame* p = named<FittedPanel>(ListPanels, QString::fromUtf8(s.panel), [this, i] { fitListPanel(i); });
        auto* title = named<QLabel>(p, QStringLiteral("Title"), QString::fromUtf8(s.title));
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        title->move(Twips::toPixelsX(120), Twips::toPixelsY(90));
        auto* caption = named<QLabel>(p, QStringLiteral("SearchCaption"), QStringLiteral("工程编号"));
        SearchBox[size_t(i)] = named<QLineEdit>(p, QString::fromUtf8(s.box));
        SearchBox[size_t(i)]->setFixedWidth(Twips::toPixelsX(2400));
        SearchButton[size_t(i)] = app::NewButton(p, QString::fromUtf8(s.button), QStringLiteral("查找"));
        // The search line sits at the panel's top right, above the frame.
        auto* search = named<QWidget>(p, QStringLiteral("SearchLine"));
        auto* line = new QHBoxLayout(search);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(caption);
        line->addWidget(SearchBox[size_t(i)]);
        line->addWidget(SearchButton[size_t(i)]);
        // No layout of the panel manages the search line, so it gets its size here, after its
        // children are in. fitListPanel() later uses that width to align it to the right.
        search->adjustSize();
        Shape[size_t(i)] = named<QFrame>(p, QString::fromUtf8(s.shape));
        Shape[size_t(i)]->setFrameShape(QFrame::Box);
        auto* grid = named<FlexGrid>(Shape[size_t(i)], QString::fromUtf8(s.grid));
        grid->setRows(1);
        grid->setFormatString(GridFormat(ProjectListColumns(true) + s.actions + QList<FormatColumn>{{"", 0, 0}}),
                              FlexGrid::PadBlanks::InFont);
        for (int c = 0; c < grid->cols(); ++c)
            grid->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
        // The empty column appended to the format is kept at zero width. It is addressed from the
        // end because its index depends on how many action columns the list has.
        grid->setColWidth(grid->cols() - 1, 0);
        ListPanels->addWidget(p);
        *panels[i] = p;
        *grids[i] = grid;
    }
}

void frm工程确认::wire() {
    WireActionLabels(this, Label1, {kExit, kAwaitingItem, kConfirmingItem, kConfirmedItem, kNotConfirmedItem},
                     [this](int index) { Label1_Click(index); });
    connect(Command7, &QToolButton::clicked, this, [this] { Command7_Click(); });
    connect(List4, &QListWidget::itemClicked, this, [this] { List4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid2_DblClick(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid3_DblClick(); });
    connect(MSFlexGrid4, &FlexGrid::clicked, this, [this] { MSFlexGrid4_Click(); });
    connect(MSFlexGrid4, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid4_DblClick(); });
    for (int i = 0; i < 4; ++i) {
        connect(SearchButton[size_t(i)], &QPushButton::clicked, this, [this, i] { Search_Click(i); });
        // textChanged also fires when code sets the text, so a search box emptied by the program
        // starts its search over as well.
        connect(SearchBox[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Search_Change(i); });
    }
    // The panels tell how they ended; the window reads its lists again.
    Picture3->onApplicationWanted = [this](const QString& project) { 申请单内容(project); };
    Picture3->onPrintWanted = [this](const SheetPrintJob& job) { Picture10->open(job); };
    // Handled exactly like an issue that the print panel reports as Taken, so both ways of finding
    // out end in the same place.
    Picture3->onTakenMeanwhile = [this] { afterIssue(app::WriteOutcome::Taken); };
    Picture10->onIssued = [this](app::WriteOutcome outcome) { afterIssue(outcome); };
    // Asked with the job about to be issued. The job stands as it is if the sheet panel is hidden,
    // shows another project or has not changed since it was handed on. Otherwise the sheet is
    // checked and saved again and the job replaced through the reference, so that what is issued
    // matches what was typed. False means a check refused the sheet or it was not saved.
    Picture10->onIssueWanted = [this](SheetPrintJob& job) {
        if (!Picture3->isVisible() || Picture3->key().project != job.key.project || !Picture3->changedSincePrint())
            return true;
        const std::optional<SheetPrintJob> saved = Picture3->savedPrintJob();
        if (saved)
            job = *saved;
        return saved.has_value();
    };
    Picture11->onApplicationWanted = [this](const QString& project) { 申请单内容(project); };
    Picture11->onAnswered = [this](app::WriteOutcome outcome) { afterAnswer(outcome); };
    Picture9->onRevoked = [this](app::WriteOutcome outcome) { afterRevocation(outcome); };
}

void frm工程确认::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    placeFloatingPanels();
}

void frm工程确认::placeFloatingPanels() {
    // The dialog panels keep their size, centred in the window; the category
    // pop-up hangs below the category box.
    if (!Picture11)  // not built yet
        return;
    const std::pair<QWidget*, QSize> panels[] = {
        {Picture3, ConfirmationSheetPanel::designSize()}, {Picture14, ApplicationSheetView::designSize()},
        {Picture9, RevocationPanel::designSize()},        {Picture10, SheetPrintPanel::designSize()},
        {Picture11, SheetProcessingPanel::designSize()},
    };
    for (const auto& [panel, design] : panels) {
        // A panel larger than the window is cut to the window's size. A design of 1000 by 500 in a
        // window of 800 by 600 becomes 800 by 500, placed at (0, 50).
        const QSize size(std::min(design.width(), width()), std::min(design.height(), height()));
        panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }
    // The width passed is that of the box and its arrow button together.
    PlaceDroppedPanel(Picture13, Text10, Text10->width() + Command7->width());
}

void frm工程确认::fitListPanel(int panel) {
    // The frame keeps its place under the title and fills the panel; the grid
    // fills the frame; the 工程地点 column takes what the others leave.
    QFrame* shape = Shape[size_t(panel)];
    auto* p = shape->parentWidget();
    const int left = Twips::toPixelsX(120);
    const int top = Twips::toPixelsY(450);
    // The lower bound of 0 covers a panel smaller than its margins. At 15 twips a pixel the
    // margins are 8 left, 30 above and 3 right and below, so a panel of 800 by 400 gives a frame
    // of 789 by 367. The grid, inset by 2 on each side, is then 785 by 363.
    shape->setGeometry(left, top, std::max(0, p->width() - left - Twips::toPixelsX(45)),
                       std::max(0, p->height() - top - Twips::toPixelsY(45)));
    // Looked up through the frame, which therefore must hold just one grid; the MSFlexGrid members
    // are assigned only at the end of each round in buildListPanels().
    FlexGrid* grid = shape->findChild<FlexGrid*>();
    const int inset = Twips::toPixelsX(30);
    grid->setGeometry(inset, inset, std::max(0, shape->width() - 2 * inset), std::max(0, shape->height() - 2 * inset));
    if (auto* search = p->findChild<QWidget*>(QStringLiteral("SearchLine")))
        search->move(std::max(0, p->width() - search->width() - Twips::toPixelsX(165)), Twips::toPixelsY(60));
    fitListGrid(grid);
}

void frm工程确认::fitListGrid(FlexGrid* grid) { FitListGrid(grid, kWideningColumn, kListAddressColumnMinimum); }

void frm工程确认::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

}  // namespace projects
