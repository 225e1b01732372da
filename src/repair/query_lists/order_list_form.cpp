/*
 * Builds the window that both order lists stand on and turns its boxes into an OrderListFilters
 * value for their queries. The constructor only creates and lays out the controls; the derived
 * list then fills buttonRow and calls wireShared, and OpenShared sets the dates and the empty grid
 * at opening. ReadFilters is the gate before a query: it returns a complete set of filters, or
 * shows one message and returns nothing. The grid also feeds the export dialog and the task-order
 * page, which are handed the control itself.
 */
#include "repair/query_lists/order_list_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/export_dialog.h"
#include "app/login_status_bar.h"
#include "app/shared_routines.h"
#include "output/task_order_view_window.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace repair {

using app::named;
using platform::Twips;

namespace {

// Both sizes are in twips and go through Twips::toPixelsX or toPixelsY before use.
constexpr int kTreeWidth = 3420;
constexpr int kBarHeight = 690;

// Starts with nothing selected, because addItems on an empty box would select the first item.
// ReadFilters relies on index -1 to see that no choice was made.
QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = named<QComboBox>(parent, QString::fromUtf8(name));
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

}  // namespace

OrderListForm::OrderListForm(const QString& name, const QStringList& sources, const QString& sourceCaption,
                             const QString& format, QWidget* parent)
    : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(name, QStringLiteral("报修统计"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(8500));

    Label1[2] = named<QLabel>(this, QStringLiteral("Label1(2)"), QStringLiteral("区域及管理处"));
    QFont heading = platform::NamedFont(QStringLiteral("微软雅黑"), 10.5);
    heading.setBold(true);
    Label1[2]->setFont(heading);
    QPalette darkRed = Label1[2]->palette();
    darkRed.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label1[2]->setPalette(darkRed);
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    auto* left = new QVBoxLayout;
    left->addWidget(Label1[2]);
    left->addWidget(TreeView1, 1);
    Label1[2]->setFixedWidth(Twips::toPixelsX(kTreeWidth));
    TreeView1->setFixedWidth(Twips::toPixelsX(kTreeWidth));

    Option1[0] = named<QRadioButton>(this, QStringLiteral("Option1(0)"), QStringLiteral("默认（当月报修服务单）"));
    Option1[1] = named<QRadioButton>(this, QStringLiteral("Option1(1)"), QStringLiteral("报修日期范围"));
    auto* period = new QButtonGroup(this);
    period->addButton(Option1[0]);
    period->addButton(Option1[1]);
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        DTPicker1[size_t(i)] = named<QDateTimeEdit>(this, QStringLiteral("DTPicker1(%1)").arg(i));
        DTPicker1[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DTPicker1[size_t(i)]->setCalendarPopup(true);
    }
    Label1[1] = named<QLabel>(this, QStringLiteral("Label1(1)"), QStringLiteral("至"));
    Check2 = named<QCheckBox>(this, QStringLiteral("Check2"), sourceCaption);
    Combo1 = List(this, "Combo1", sources);
    Label1[0] = named<QLabel>(this, QStringLiteral("Label1(0)"), QStringLiteral("及时率"));
    Text1 = named<QLineEdit>(this, QStringLiteral("Text1"), QStringLiteral("30"));
    Text1->setFixedWidth(Twips::toPixelsX(600));
    // The guard judges single keys and not the whole text, so "." or "1-2" can still be typed;
    // AllowedMinutes copes with such text when it is read.
    new app::NumericKeyGuard(Text1, KeyNum);
    Command1 = app::NewButton(this, QStringLiteral("Command1"), QStringLiteral("查询"));

    Check3 = named<QCheckBox>(this, QStringLiteral("Check3"), QStringLiteral("报修部位"));
    Combo2 = List(this, "Combo2", {QStringLiteral("自用部位"), QStringLiteral("公共部位")});
    Check4 = named<QCheckBox>(this, QStringLiteral("Check4"), QStringLiteral("报修状态"));
    Combo3 = List(this, "Combo3",
                  {QStringLiteral("报修中"), QStringLiteral("已派工"), QStringLiteral("已消单"),
                   QStringLiteral("已回访"), QStringLiteral("未完成")});
    Check1 = named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("有跟随单"));
    Check5 = named<QCheckBox>(this, QStringLiteral("Check5"), QStringLiteral("地址或维修人员"));
    Combo4 = List(this, "Combo4", {kSearchAddress, kSearchWorkers});
    // Editable, but NoInsert keeps typed text from becoming an item. The index and the edit text
    // are both reset so that the box opens blank.
    Combo4->setEditable(true);
    Combo4->setInsertPolicy(QComboBox::NoInsert);
    Combo4->setCurrentIndex(-1);
    Combo4->setEditText(QString());
    Text2 = named<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->hide();

    auto* filters = new QGridLayout;
    filters->setVerticalSpacing(2);
    // The first row fills columns 0 to 8 and the second 0 to 7. The query button stands in column
    // 9 across both rows and column 10 takes the spare width, so a tenth control in the first row
    // would land on the button.
    int col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Option1[0], Option1[1], DTPicker1[0], Label1[1], DTPicker1[1],
                                                      Check2, Combo1, Label1[0], Text1})
        filters->addWidget(w, 0, col++);
    col = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Check3, Combo2, Check4, Combo3, Check1, Check5, Combo4, Text2})
        filters->addWidget(w, 1, col++);
    filters->addWidget(Command1, 0, 9, 2, 1);
    filters->setColumnStretch(10, 1);

    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(font());
    MSFlexGrid1->setWordWrap(true);  // 报修内容 takes the rows it needs
    MSFlexGrid1->setFormatString(format, platform::FlexGrid::PadBlanks::InFont);
    Picture1 = named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Twips::toPixelsY(kBarHeight));
    Command3 = app::NewButton(Picture1, QStringLiteral("Command3"), QStringLiteral("导出Excel"));
    Command2 = app::NewButton(Picture1, QStringLiteral("Command2"), QStringLiteral("关闭"));
    // Left empty on purpose: the derived constructor adds the buttons in its own order.
    buttonRow = new QHBoxLayout(Picture1);

    auto* right = new QVBoxLayout;
    right->addLayout(filters);
    right->addWidget(MSFlexGrid1, 1);
    right->addWidget(Picture1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 0);
    outer->addLayout(body, 1);
    outer->addWidget(StatusBar1);
    NoBoxIsWork(this);
}

// Call it once, after the constructor has made the controls. These are lambda connections, so a
// second call would run each handler twice per click. The tree and the query button are left to
// the derived list.
void OrderListForm::wireShared() {
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { ExportToExcel(); });
    connect(Command2, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void OrderListForm::OpenShared() {
    StatusBar1->showLogin();
    // Name, department and post stand one blank from their captions.
    for (int panel : {2, 4, 6})
        StatusBar1->setPanelText(panel, QLatin1Char(' ') + StatusBar1->panelText(panel));
    SetThisMonth();
    MSFlexGrid1->setRows(1);
    const int cols = MSFlexGrid1->cols();
    // Zero width hides the last three columns but keeps their cells. With the office list's 28
    // columns, 25 to 27 are hidden and the headers of 0 to 24 are centred, so a new column must go
    // in before the last three.
    for (int c = cols - 3; c < cols; ++c)
        MSFlexGrid1->setColWidth(c, 0);
    for (int c = 0; c < cols - 3; ++c)
        MSFlexGrid1->setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    // The cast gives null when the window doesn't sit in an MDI subwindow, and its size is then
    // left alone.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
}

void OrderListForm::SetThisMonth() {
    const QDate today = platform::Clock::today();
    const QDateTime first(QDate(today.year(), today.month(), 1), QTime(0, 0));
    DTPicker1[0]->setDateTime(first);
    // Going one month on and one minute back finds the month's end whatever its length: in
    // February 2023 the range is 02-01 00:00 to 02-28 23:59. In December addMonths carries into
    // the next year.
    DTPicker1[1]->setDateTime(first.addMonths(1).addSecs(-60));
}

std::optional<OrderListFilters> OrderListForm::ReadFilters(const FilterMessages& m) {
    const auto refuse = [&m](const QString& text) {
        platform::MsgBox::information(text, m.title);
        return std::nullopt;
    };
    // Two levels of optional keep three cases apart. An empty outer value means ticked without a
    // choice, which is refused; an empty inner value means unticked, so no filter; otherwise the
    // inner value is the chosen text.
    const auto item = [](const QCheckBox* box, const QComboBox* combo) -> std::optional<std::optional<QString>> {
        if (!box->isChecked())
            return std::optional<QString>();
        if (combo->currentIndex() < 0)
            return std::nullopt;
        return std::optional<QString>(combo->currentText());
    };
    OrderListFilters f;
    // With the first option set, the two date boxes are ignored and the current month is taken at
    // the time of the query.
    f.period = ListPeriod(Option1[0]->isChecked(), platform::Clock::today(), DTPicker1[0]->date(),
                          DTPicker1[1]->date());
    const auto source = item(Check2, Combo1);
    if (!source)
        return refuse(m.noSource);
    f.source = *source;
    const auto location = item(Check3, Combo2);
    if (!location)
        return refuse(QStringLiteral("请选择报修部位！"));
    f.location = *location;
    const auto state = item(Check4, Combo3);
    if (!state)
        return refuse(QStringLiteral("请选择报修状态！"));
    f.state = *state;
    f.followUpsOnly = Check1->isChecked();
    if (Check5->isChecked()) {
        if (Combo4->currentIndex() < 0)
            return refuse(QStringLiteral("请选择统计内容！"));
        // The box is editable, so its text may differ from the item last chosen. A text that is
        // neither search constant passes here, and AppendOrderFilters then adds no search clause.
        f.searchColumn = Combo4->currentText();
        f.searchText = Text2->text();
        if (m.askSearchText && f.searchText.isEmpty() &&
            (f.searchColumn == kSearchAddress || f.searchColumn == kSearchWorkers)) {
            // Called for its message alone; the return waits until the focus has moved to the
            // empty search box.
            refuse(f.searchColumn == kSearchAddress ? QStringLiteral("请输入地址！")
                                                    : QStringLiteral("请输入维修人员姓名！"));
            Text2->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

double OrderListForm::AllowedMinutesShown() const { return AllowedMinutes(Text1->text()); }

// For a node shown as "01 East" this gives "01".
QString OrderListForm::ChosenNodeCode() const {
    const QString key = TreeView1->selectedKey();
    return key.isEmpty() ? QString() : TreeView1->text(key).section(QLatin1Char(' '), 0, 0);
}

// The box is rebuilt even when the read fails, with the fixed locations and the rows that came
// before the failure. Any earlier choice is lost, so a ticked 报修部位 needs a new one.
db::Status OrderListForm::FillLocations(const QString& sql, const QVariantList& args) {
    QStringList items{QStringLiteral("自用部位"), QStringLiteral("公共部位")};
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) { items << row.text(0); });
    Combo2->clear();
    Combo2->addItems(items);
    Combo2->setCurrentIndex(-1);
    return read;
}

void OrderListForm::ExportToExcel() {
    // The header counts as a row, so one row means no orders.
    if (exportNeedsRows && MSFlexGrid1->rows() <= 1)
        return;
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    dialog->Config(MSFlexGrid1, QStringLiteral("报修统计"), QStringLiteral("报修统计"));
    dialog->show();
}

// Unticking also empties the search text, so a hidden old text can't return with the next tick.
void OrderListForm::Check5_Click() {
    Text2->setVisible(Check5->isChecked());
    if (!Check5->isChecked())
        Text2->clear();
}

// Row 0 is the header and is left alone. For an order, the selection is stretched from the first
// column to the last, hidden ones included.
void OrderListForm::MSFlexGrid1_Click() {
    if (MSFlexGrid1->row() < 1)
        return;
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void OrderListForm::MSFlexGrid1_DblClick() { output::ShowTaskOrderView(*MSFlexGrid1); }

}  // namespace repair
