/*
 * Builds the return-visit window, loads what the logged-in user may see, and leads from a list row
 * to that order's sheet. Loading runs in a fixed order because the offices are read for the area
 * codes and the list is queried for the office codes, both kept as members that later refreshes
 * reuse. A click on a row must first pass the unsaved-work gate; it then fills in the entry's
 * defaults, and a double click goes on to show the sheet. The sheet, signature and picture panels
 * float over the list and are hidden together when the row changes or the list is refreshed.
 */
#include "repair/visits/return_visit_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "platform/action_label.h"
#include "platform/clock.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/date_time_picker.h"
#include "repair/order_list_frame.h"
#include "repair/order_picture_panel.h"
#include "repair/visits/questionnaire.h"
#include "repair/visits/visit_list.h"
#include "repair/visits/visit_sheet.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

// The order matters: wire() dereferences controls that the two build steps create, and the edit
// tracker below copies their pointers, so neither may run before the building is done.
frm报修回访::frm报修回访(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm报修回访"), QStringLiteral("维修任务单回访"));
    buildTop();
    buildEntryPanel();
    wire();
    entry_ = app::UnsavedEdits({Option1[0], Option1[1], Option1[2], Text1, Combo1, Text2_2, Text10});
    // The answers live in a grid and not in one of the listed controls, so they are watched
    // through this function. Each row becomes one string with tabs between question, option and
    // opinion, so a change to any of the three changes the value.
    entry_.watch([this] {
        QStringList answers;
        for (const VisitAnswerRow& a : questionnaire_->Answers())
            answers << a.question + QLatin1Char('\t') + a.option + QLatin1Char('\t') + a.opinion;
        return QVariant(answers);
    });
    // The list's period and the search choose what is listed.
    NotWork({Text6, Text7, DTPicker1[0], DTPicker1[1], Text9});
}

// Defined here because the header only forward-declares VisitQuestionnaire, and unique_ptr needs
// the complete type to delete it.
frm报修回访::~frm报修回访() = default;

void frm报修回访::buildTop() {
    const OrderListBar top = BuildOrderListBar(
        this, {.title = QStringLiteral("未回访的已销单维修任务单"),
               .areaTexts = QStringLiteral("Text6"),
               .officeText = QStringLiteral("Text7"),
               .defaultPeriod = {QStringLiteral("Option2"), QStringLiteral("一日内未回访"), QStringLiteral("默认条件")},
               .chosenPeriod = {QStringLiteral("Option3"), QStringLiteral("选择销单日期")}});
    Text6 = top.areaTexts;
    Text7 = top.officeText;
    Option2 = top.defaultPeriod;
    Option3 = top.chosenPeriod;
    DTPicker1 = top.dates;
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("刷新"));
    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    Picture5 = named<QFrame>(this, QStringLiteral("Picture5"));
    Text9 = named<QLineEdit>(Picture5, QStringLiteral("Text9"));
    Text9->setMaximumWidth(Twips::toPixelsX(1600));
    Command11 = NewButton(Picture5, QStringLiteral("Command11"), QStringLiteral("定位查找"));
    Command10 = NewButton(Picture5, QStringLiteral("Command10"), QStringLiteral("退出"));
    StatusBar2 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));

    // The bar's own row takes the refresh button at its end, and is put into the window's layout
    // further down.
    QHBoxLayout* strip = top.row;
    strip->addWidget(Command1, 0, Qt::AlignBottom);
    strip->addStretch(1);
    auto* bar = new QHBoxLayout(Picture5);
    bar->setContentsMargins(0, 2, 0, 2);
    bar->addWidget(new QLabel(QStringLiteral("定位任务单   任务单编号"), Picture5));
    bar->addWidget(Text9);
    bar->addWidget(Command11);
    bar->addStretch(1);
    bar->addWidget(Command10);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(strip);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Picture5);
    layout->addWidget(StatusBar2);

    // The panels from here on are not added to the layout, so they keep their own position and can
    // lie over the list.
    Picture1 = named<VisitSheet>(this, QStringLiteral("Picture1"));
    Image2[1] = Picture1->Image2_1;
    new platform::DraggablePanel(Picture1, Picture1->TitleRow);
    Picture7 = named<SignatureEnlargement>(this, QStringLiteral("Picture7"));
    // The button is looked up by the name its panel gave it and then renamed to match its slot in
    // Image2, which is the index Image2_Click receives. The lookup has to come before the
    // renaming, and the button must exist, as the result is used without a null check.
    Image2[3] = Picture7->findChild<QToolButton*>(QStringLiteral("Image2(4)"));
    Image2[3]->setObjectName(QStringLiteral("Image2(3)"));
    Picture14 = named<OrderPicturePanel>(this, QStringLiteral("Picture14"));
    Image2[4] = Picture14->findChild<QToolButton*>(QStringLiteral("Image2(5)"));
    Image2[4]->setObjectName(QStringLiteral("Image2(4)"));
}

void frm报修回访::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    Text9->installEventFilter(this);
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Picture1->Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Picture1->Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Picture1->Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Picture1->Image3, &platform::ActionLabel::clicked, this, [this] { Image3_Click(); });
    // Slots that were left null are skipped. The index is captured by value, so one handler can
    // tell the close buttons apart.
    for (int i = 0; i < 5; ++i)
        if (Image2[size_t(i)])
            connect(Image2[size_t(i)], &QToolButton::clicked, this, [this, i] { Image2_Click(i); });
    connect(MSFlexGrid2, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    // textEdited fires for the user's typing but not for setText, so filling the editors from code
    // does not run these handlers.
    connect(Text5, &QLineEdit::textEdited, this, [this] { Text5_Change(); });
    connect(Text4, &QLineEdit::textEdited, this, [this] { Text4_Change(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command9, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Image1[size_t(i)], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    connect(Picture4, &DateTimePickerPopup::written, this, [this](const QString& text) { Text2_2->setText(text); });
}

// Makes Enter in the search box start the search. Returning true consumes the key; other keys and
// other watched objects go on to the base class.
bool frm报修回访::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text9 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Qt's key constants are not character codes, so both Enter keys are passed on as 13,
            // the code the handler tests for.
            Text9_KeyPress(13);
            return true;
        }
    }
    return app::ChildWindow::eventFilter(watched, event);
}

// The options and dates are set before the list is loaded because FillGrid1 reads its filter from
// these controls.
void frm报修回访::Form_Load() {
    Option2->setChecked(true);
    Option3->setChecked(false);
    const QDate today = platform::Clock::today();
    for (QDateEdit* picker : DTPicker1)
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // When the previous month is shorter, addMonths gives its last day: from the 31st it may land
    // on the 30th.
    DTPicker1[0]->setDate(today.addMonths(-1));
    DTPicker1[1]->setDate(today);
    {
        // The inner block restores the cursor before the layout step below.
        const platform::WaitCursor wait;
        StatusBar2->showLogin();
        Text9->clear();
        loadScopeAndList();
    }
    // Column sizing is skipped until the grid has its full set of columns, so it is run again now
    // that the header exists.
    Form_Resize();
}

// Stops at the first scope that comes back empty. A failed area or office read also leaves its
// list empty, so it ends at the same check after its own error message.
void frm报修回访::loadScopeAndList() {
    // The headers come first so that both grids have their columns even when an early return
    // follows.
    SetVisitListHeader(*MSFlexGrid1);
    questionnaire_->SetUpHeader();
    LoadUserAreas();
    if (ManagedAreas_.isEmpty()) {
        app::RefuseUserWithoutArea({});
        Command1->setEnabled(false);
        Command11->setEnabled(false);
        return;
    }
    LoadAreaOffices();
    if (ManagedOffices_.isEmpty()) {
        app::Inform(app::kNoOfficeMessage);
        return;
    }
    回访内容列表();
    // A failed read of the visitor names is reported but does not stop the list from being filled.
    const auto visitors = app::AreaDispatchers(ManagedAreas_);
    if (!visitors) {
        app::ShowSystemError(visitors.error());
    } else {
        Combo1->clear();
        for (const app::AreaDispatcher& d : *visitors)
            Combo1->addItem(d.name);
        const QString me = app::Login().CurrentStaffName.trimmed();
        // The loop ends at the first trimmed match. With no match the index stays -1, which leaves
        // no name selected.
        int chosen = -1;
        for (int i = 0; i < Combo1->count() && chosen < 0; ++i)
            if (Combo1->itemText(i).trimmed() == me)
                chosen = i;
        Combo1->setCurrentIndex(chosen);
    }
    FillGrid1();
}

// Clears the codes first, so a failed read leaves no areas from an earlier load. The codes go to
// the later queries, while Text6 gets the readable texts joined by commas.
void frm报修回访::LoadUserAreas() {
    ManagedAreas_.clear();
    const auto areas = app::ManagedAreas(app::Login().CurrentStaffNo);
    if (!areas) {
        app::ShowSystemError(areas.error());
        return;
    }
    QStringList texts;
    for (const app::ManagedArea& area : *areas) {
        ManagedAreas_ << area.code;
        texts << area.text();
    }
    if (!texts.isEmpty())
        Text6->setText(texts.join(QLatin1Char(',')));
}

// Needs ManagedAreas_ to be filled already. Only the office codes are kept, since the list query
// filters by code.
void frm报修回访::LoadAreaOffices() {
    ManagedOffices_.clear();
    const auto offices = app::ManagedOffices(app::Login().CurrentStaffNo, ManagedAreas_);
    if (!offices) {
        app::ShowSystemError(offices.error());
        return;
    }
    ManagedOffices_ = app::CodesOf(*offices);
}

void frm报修回访::回访内容列表() {
    if (const db::Status loaded = questionnaire_->Load(); !loaded)
        app::ShowSystemError(loaded.error());
}

void frm报修回访::FillGrid1() {
    // Areas without offices send no query: the user is told and nothing is listed.
    if (ManagedOffices_.isEmpty()) {
        // One row is the header alone.
        MSFlexGrid1->setRows(1);
        app::Inform(app::kNoOfficeMessage);
        return;
    }
    VisitListFilter f;
    f.offices = ManagedOffices_;
    // While this is true the query uses today's date and ignores the two picker dates set below.
    f.today = Option2->isChecked();
    f.from = DTPicker1[0]->date();
    f.to = DTPicker1[1]->date();
    if (const db::Status filled = FillVisitList(*MSFlexGrid1, f); !filled)
        app::ShowSystemError(filled.error());
}

void frm报修回访::hideOrderPanels() {
    Picture7->hide();
    Picture1->hide();
    Picture14->hide();
}

// The panels are hidden first because they show an order from the rows about to be replaced.
void frm报修回访::Command1_Click() {
    hideOrderPanels();
    const platform::WaitCursor wait;
    FillGrid1();
}

void frm报修回访::Command10_Click() {
    Picture7->hide();
    app::CloseWindow(this);
}

void frm报修回访::Text9_KeyPress(int keyAscii) {
    if (keyAscii == 13)
        Command11_Click();
}

// The number must match exactly, as the input is not trimmed. An empty box does nothing.
void frm报修回访::Command11_Click() {
    const QString number = Text9->text();
    if (number.isEmpty())
        return;
    const int row = FindVisitRow(*MSFlexGrid1, number);
    if (row < 1) {
        app::Inform(QStringLiteral("未找到编号为【") + number + QStringLiteral("】的任务单"));
        Text9->setFocus();
        return;
    }
    // The row is set before the click handler runs because that handler acts on the grid's current
    // row. The search thus passes the same unsaved-work gate as a mouse click.
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setTopRow(row);
    MSFlexGrid1_Click();
}

// Setting the row, then column 0, then the selection's far column marks the full row. The entry's
// visitor, way and time are reset to the current user, the first option and the present minute.
void frm报修回访::selectRow(int row) {
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
    Text7->setText(MSFlexGrid1->textMatrix(row, kVisitColOffice));
    Combo1->setEditText(app::Login().CurrentStaffName);
    Option1[0]->setChecked(true);
    Text2_2->setText(platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    hideOrderPanels();
}

// Clears the flag on entry, so it tells the result of the latest click. Nothing is selected when
// there is only the header.
void frm报修回访::MSFlexGrid1_Click() {
    clickStayed_ = false;
    if (MSFlexGrid1->rows() <= 1)
        return;
    if (!app::MayLeaveWork(*this)) {
        clickStayed_ = true;
        // The row of the order the entry is for stays the chosen one.
        const int held = FindVisitRow(*MSFlexGrid1, Picture1->Text8[0]->text());
        // If that order is no longer listed the lookup gives -1, and the grid's current row is
        // left alone.
        if (held >= 1)
            MSFlexGrid1->setRow(held);
        return;
    }
    selectRow(MSFlexGrid1->row());
}

// Checks the flag twice: first for a click already refused, so the gate is not run again, then for
// the click made here.
void frm报修回访::MSFlexGrid1_DblClick() {
    if (clickStayed_)
        return;
    MSFlexGrid1_Click();
    if (clickStayed_ || MSFlexGrid1->rows() <= 1)
        return;
    const int row = MSFlexGrid1->row();
    // Centres the sheet: a window 1000 wide and a sheet 600 wide give x = 200.
    Picture1->move((width() - Picture1->width()) / 2, (height() - Picture1->height()) / 2);
    Picture1->show();
    Picture1->raise();
    Picture7->hide();
    // Text7 holds this row's office because the click handler has just set it.
    Picture1->Label6[0]->setText(Text6->text());
    Picture1->Label6[1]->setText(Text7->text());
    // Cleared before the new order is shown, so no values of the previous one remain.
    Picture1->ClearVisitSheet();
    Picture14->setOrder(MSFlexGrid1->textMatrix(row, kVisitColId).toLongLong(),
                        MSFlexGrid1->textMatrix(row, kVisitColNumber));
    Picture1->ShowVisitSheet(MSFlexGrid1->textMatrix(row, kVisitColNumber));
}

void frm报修回访::Command14_Click() {
    // The repairer's pictures follow the list's current row, as the sheet was opened from it.
    if (MSFlexGrid1->rows() > 1)
        Picture14->setOrder(Picture14->orderId(), MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kVisitColNumber));
    Picture14->ShowAt(Picture1->x(), MSFlexGrid1->y(), MSFlexGrid1->height());
}

void frm报修回访::Image3_Click() { Picture7->Image4_Click(Picture1->Image3); }

// Closing the entry or the conclusion panel goes through a check of its own; the other panels are
// simply hidden. An unknown index is ignored.
void frm报修回访::Image2_Click(int index) {
    switch (index) {
    case 0: closeEntry(); break;
    case 1:
        Picture1->hide();
        Picture7->hide();
        break;
    case 2:
        if (mayLeaveReason())
            Picture6->hide();
        break;
    case 3: Picture7->hide(); break;
    case 4: Picture14->hide(); break;
    default: break;
    }
}

void frm报修回访::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->showMaximized();
}

void frm报修回访::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

// Can run before the controls exist, hence the null checks. The entry panel keeps its width, is
// centred and takes the full height.
void frm报修回访::Form_Resize() {
    if (Picture2) {
        Picture2->setGeometry((width() - Picture2->width()) / 2, 0, Picture2->width(), height());
    }
    platform::FlexGrid* g = MSFlexGrid1;
    if (!g || g->cols() != kVisitListCols)
        return;
    // The report text takes whatever width the other columns leave.
    g->setColWidth(kVisitColContent, 0);
    int used = 0;
    for (int c = 0; c < kVisitColOffice; ++c)
        used += g->colWidth(c);
    // A list too narrow for the rest keeps the report text readable.
    const int rest = Twips::fromPixelsX(g->width()) - used - 300;
    g->setColWidth(kVisitColContent, std::max(rest, 1800));
}

}  // namespace repair
