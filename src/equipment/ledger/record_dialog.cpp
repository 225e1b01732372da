#include "equipment/ledger/record_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/conversions.h"
#include "app/line_breaks.h"
#include "app/login_status_bar.h"
#include "app/main_window.h"
#include "app/panel_look.h"
#include "app/shared_routines.h"
#include "equipment/ledger/contractor_panel.h"
#include "equipment/ledger/monitoring_panel.h"
#include "platform/clock.h"
#include "platform/month_drop_down.h"
#include "platform/twips.h"

namespace equipment {

using app::AddField;
using app::named;

namespace {

// The date buttons: the box each serves and which edge of the calendar lines up with the button.
struct DateButton {
    int box;  // a Text3 number below 100, else 100 + the number of a TextN box
    bool rightAligned;
};
constexpr int kUnitBox = 200;  // + the number of a contractor panel's Text4 box
constexpr std::array<DateButton, 7> kDateButtons{{
    {100 + 9, true},    // 制造日期
    {100 + 10, false},  // 购买日期
    {100 + 11, true},   // 报废日期
    {kWarrantyBox, false},
    {kStartBox, false},
    {kUnitBox + 1, true},  // 开始日期
    {kUnitBox + 2, true},  // 结束日期
}};

// Tab goes through the fields of `grid` as the form shows them, row by row and
// left to right (a box before its button), not in the order they were made.
void TabThroughRows(QGridLayout* grid) {
    QWidget* previous = nullptr;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem* item = grid->itemAtPosition(r, c);
            QWidget* field = item ? item->widget() : nullptr;
            int row = 0, col = 0, rows = 0, cols = 0;
            if (!field)
                continue;
            grid->getItemPosition(grid->indexOf(field), &row, &col, &rows, &cols);
            if (row != r || col != c)
                continue;  // a field spanning columns, met before
            // A box with its button is a plain holder of the two.
            const QList<QWidget*> stops = field->focusPolicy() & Qt::TabFocus
                                              ? QList<QWidget*>{field}
                                              : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* stop : stops) {
                if (!(stop->focusPolicy() & Qt::TabFocus))
                    continue;
                if (previous)
                    QWidget::setTabOrder(previous, stop);
                previous = stop;
            }
        }
}

}  // namespace

std::optional<EquipmentOutcome> frm设备信息::EditEquipmentRecord(const EquipmentHandOver& handOver, QWidget* parent) {
    // A fresh dialog for every showing: nothing survives from one to the next.
    QPointer<frm设备信息> dialog = new frm设备信息(handOver, parent ? parent : app::MDIForm1::current());
    dialog->Load();
    dialog->exec();
    std::optional<EquipmentOutcome> outcome = dialog ? dialog->outcome_ : std::nullopt;
    delete dialog.data();
    return outcome;
}

frm设备信息::frm设备信息(const EquipmentHandOver& handOver, QWidget* parent)
    : app::ChildDialog(parent), handOver_(handOver) {
    SetUp(QStringLiteral("frm设备信息"), QStringLiteral("设备信息"), 9900, 9450);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    buildFields(grid);
    TabThroughRows(grid);
    layout->addLayout(grid, 1);

    auto* bottom = new QHBoxLayout;
    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"),
                              QStringLiteral("批量复制设备【用鼠标在编号中选择纯数字编号段】"));
    auto* copy = new QGridLayout(Frame1);
    const QString copyCaptions[] = {QStringLiteral("复制数量"), QStringLiteral("编号字1"), QStringLiteral("编号字2"),
                                    QStringLiteral("编号字3")};
    for (int i = 0; i < 4; ++i) {
        CopyBoxes[size_t(i)] = named<QLineEdit>(Frame1, QStringLiteral("Text%1").arg(19 + i));
        if (i > 0)
            CopyBoxes[size_t(i)]->setReadOnly(true);
    }
    AddField(copy, 0, 0, copyCaptions[1], CopyBoxes[1]);
    AddField(copy, 0, 1, copyCaptions[2], CopyBoxes[2]);
    AddField(copy, 0, 2, copyCaptions[3], CopyBoxes[3]);
    AddField(copy, 1, 0, copyCaptions[0], CopyBoxes[0]);
    Command13 = app::NewButton(Frame1, QStringLiteral("Command13"), QStringLiteral("复制"));
    copy->addWidget(Command13, 1, 5);
    bottom->addWidget(Frame1, 1);
    Command1 = app::NewButton(this, QStringLiteral("Command1"), QStringLiteral("保存"));
    Command2 = app::NewButton(this, QStringLiteral("Command2"), QStringLiteral("退出"));
    bottom->addWidget(Command1, 0, Qt::AlignBottom);
    bottom->addWidget(Command2, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    layout->addWidget(StatusBar1);
    // The faces here are wider than the design's: rather than lay the date
    // buttons over their boxes, the dialog takes the width its form needs.
    if (const int needed = layout->totalMinimumSize().width(); needed > width())
        setFixedWidth(needed);

    Picture1 = new MaintenanceUnitPanel(this);
    Picture2 = new MonitoringItemPanel(this);
    Command15[5] = Picture1->StartButton;
    Command15[6] = Picture1->EndButton;
    MonthView1 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));

    QList<QWidget*> record(Text3.begin(), Text3.end());
    record << QList<QWidget*>(TextB.begin(), TextB.end()) << Combo1 << Combo2 << Combo3;
    typed_ = app::UnsavedEdits(record);
    // The number of copies to make is no part of the record.
    NotWork({CopyBoxes[0]});

    Text1->setText(handOver_.categoryText);
    Text2->setText(handOver_.parentText);
    if (!handOver_.adding) {
        Command5->setEnabled(true);
        Command6->setEnabled(true);
    }
    wire();
}

frm设备信息::~frm设备信息() = default;

void frm设备信息::buildFields(QGridLayout* grid) {
    auto line = [this](const QString& name) { return named<QLineEdit>(this, name); };
    Text1 = line(QStringLiteral("Text1"));
    Text1->setEnabled(false);
    Text2 = line(QStringLiteral("Text2"));
    for (int i = 0; i < kRecordBoxes; ++i) {
        const QString name = QStringLiteral("Text3(%1)").arg(i);
        if (i == kTechBox || i == kNoteBox) {
            auto* box = named<QPlainTextEdit>(this, name);
            box->setTabChangesFocus(true);
            box->setFixedHeight(platform::Twips::toPixelsY(i == kTechBox ? 900 : 700));
            Text3[size_t(i)] = box;
        } else {
            Text3[size_t(i)] = line(name);
        }
    }
    for (int n = 6; n <= 18; ++n)
        TextB[size_t(n - 6)] = line(QStringLiteral("Text%1").arg(n));
    Combo1 = named<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->addItems(
        {QStringLiteral("年"), QStringLiteral("季"), QStringLiteral("月"), QStringLiteral("周"), QStringLiteral("日")});
    Combo1->setCurrentIndex(-1);
    Combo2 = named<QComboBox>(this, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems({QStringLiteral("正常"), QStringLiteral("故障"), QStringLiteral("修理中"), QStringLiteral("封存"),
                      QStringLiteral("报废"), QStringLiteral("灭失")});
    Combo2->setCurrentIndex(-1);
    Combo3 = named<QComboBox>(this, QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Command5 = app::NewButton(this, QStringLiteral("Command5"), QStringLiteral("保养单位"));
    Command6 = app::NewButton(this, QStringLiteral("Command6"), QStringLiteral("监控项目设置"));
    Command5->setEnabled(false);
    Command6->setEnabled(false);
    for (int i = 0; i < 5; ++i)
        Command15[size_t(i)] = app::SmallButton(this, QStringLiteral("Command15(%1)").arg(i));

    auto dated = [this](QWidget* box, int button) {
        // Room for a whole date.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 12);
        return app::WithButton(this, box, Command15[size_t(button)]);
    };
    auto box = [this](int i) { return Text3[size_t(i)]; };
    int row = 0;
    AddField(grid, row, 0, QStringLiteral("设备、设施类别"), Text1, 4);
    grid->addWidget(Command5, row++, 8, 1, 2);
    AddField(grid, row, 0, QStringLiteral("所属设备、设施"), Text2, 4);
    grid->addWidget(Command6, row++, 8, 1, 2);
    AddField(grid, row, 0, QStringLiteral("编    号"), box(kCodeBox));
    AddField(grid, row, 1, QStringLiteral("名    称"), box(kNameBox), 2);
    AddField(grid, row++, 3, QStringLiteral("型    号"), box(kModelBox), 2);
    AddField(grid, row, 0, QStringLiteral("规    格"), box(kSpecBox));
    AddField(grid, row, 1, QStringLiteral("品    牌"), box(kBrandBox), 2);
    AddField(grid, row++, 3, QStringLiteral("价    格"), box(kPriceBox), 2);
    AddField(grid, row++, 0, QStringLiteral("安放地点"), box(kPlaceBox), 5);
    AddField(grid, row, 0, QStringLiteral("保修截止日期"), dated(box(kWarrantyBox), 3));
    AddField(grid, row, 1, QStringLiteral("使用年限"), box(kLifeBox));
    AddField(grid, row, 2, QStringLiteral("保养周期"), box(kIntervalBox));
    AddField(grid, row, 3, QStringLiteral("单位"), Combo1);
    AddField(grid, row++, 4, QStringLiteral("状态"), Combo2);
    AddField(grid, row++, 0, QStringLiteral("指标技术"), box(kTechBox), 5);
    AddField(grid, row, 0, QStringLiteral("启用日期"), dated(box(kStartBox), 4));
    AddField(grid, row++, 1, QStringLiteral("所属业委会"), Combo3, 4);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    grid->addWidget(separator, row++, 0, 1, 10);
    AddField(grid, row, 0, QStringLiteral("内部编号"), textB(6));
    AddField(grid, row, 1, QStringLiteral("出厂编号"), textB(7));
    AddField(grid, row, 2, QStringLiteral("图纸座标"), textB(8));
    AddField(grid, row++, 3, QStringLiteral("制造日期"), dated(textB(9), 0), 2);
    AddField(grid, row, 0, QStringLiteral("购买日期"), dated(textB(10), 1));
    AddField(grid, row, 1, QStringLiteral("报废日期"), dated(textB(11), 2));
    AddField(grid, row, 2, QStringLiteral("数    量"), textB(12));
    AddField(grid, row++, 3, QStringLiteral("安装费"), textB(13), 2);
    AddField(grid, row++, 0, QStringLiteral("使用情况"), textB(14), 5);
    AddField(grid, row, 0, QStringLiteral("建设单位"), textB(15), 2);
    AddField(grid, row++, 2, QStringLiteral("安装单位"), textB(16), 3);
    AddField(grid, row, 0, QStringLiteral("使用单位"), textB(17), 2);
    AddField(grid, row++, 2, QStringLiteral("设备供应商"), textB(18), 3);
    AddField(grid, row++, 0, QStringLiteral("备    注"), box(kNoteBox), 5);
    for (int c = 1; c < 10; c += 2)
        grid->setColumnStretch(c, 1);
    // No box so narrow that it hides what it holds: six digits in a box, the
    // longest item in a list. The grid shares its columns between rows and
    // would otherwise leave some boxes a few letters wide.
    const int sixDigits = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8;
    for (QWidget* b : Text3)
        if (auto* single = qobject_cast<QLineEdit*>(b))
            single->setMinimumWidth(std::max(single->minimumWidth(), sixDigits));
    for (QLineEdit* b : TextB)
        b->setMinimumWidth(std::max(b->minimumWidth(), sixDigits));
    for (QComboBox* list : {Combo1, Combo2})
        list->setMinimumWidth(list->sizeHint().width());

    // Typed keys and pasted text alike: price, service life, maintenance interval.
    for (int i : {int(kPriceBox), int(kLifeBox), int(kIntervalBox)})
        new app::NumericKeyGuard(static_cast<QLineEdit*>(Text3[size_t(i)]));
}

void frm设备信息::wire() {
    connect(Command1, &QPushButton::clicked, this, [this] { SaveEquipment(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    for (int i = 0; i < int(Command15.size()); ++i)
        connect(Command15[size_t(i)], &QToolButton::clicked, this, [this, i] { Command15_Click(i); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    Text2->installEventFilter(this);
    // A panel put away takes its calendar with it: a day picked then would
    // go into a box no longer shown.
    Picture1->installEventFilter(this);
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        if (calendarBox_)
            calendarBox_->setText(app::DayText(day));
        MonthView1->hide();
    });
}

QString frm设备信息::boxText(int i) const {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(Text3[size_t(i)]))
        return app::WithCrLf(multi->toPlainText());
    return static_cast<QLineEdit*>(Text3[size_t(i)])->text();
}

void frm设备信息::setBoxText(int i, const QString& text) {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(Text3[size_t(i)]))
        multi->setPlainText(text);
    else
        static_cast<QLineEdit*>(Text3[size_t(i)])->setText(text);
}

void frm设备信息::Form_Load() {
    StatusBar1->showLogin();
    LoadOwnersCommitteeList();
}

void frm设备信息::setVisible(bool visible) {
    app::ChildDialog::setVisible(visible);
    // The showing runs the activation before the dialog reaches the screen;
    // it waits until then, so that a box about a missing piece comes over the
    // dialog, not before it.
    if (visible && !onScreen_) {
        onScreen_ = true;
        Form_Activate();
    }
}

void frm设备信息::Form_Activate() {
    if (activated_ || !onScreen_)
        return;
    activated_ = true;
    for (int i = 0; i < kRecordBoxes; ++i)
        setBoxText(i, QString());
    for (QLineEdit* b : CopyBoxes)
        b->clear();
    Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("正常")));
    if (handOver_.adding) {
        Frame1->hide();
        Frame1->setEnabled(false);
        Text2->setReadOnly(false);
        Text2->setEnabled(false);
        typed_.markSaved();
        return;
    }
    const bool ofPiece = !Text2->text().isEmpty();
    Frame1->setVisible(ofPiece);
    Frame1->setEnabled(ofPiece);
    // The batch copy reads a selection of the code: selectable, not editable.
    Text2->setEnabled(ofPiece);
    Text2->setReadOnly(ofPiece);
    ShouInformation();
    Text3[kCodeBox]->setEnabled(false);
    typed_.markSaved();
}

QString frm设备信息::UnsavedWork() const {
    if (typed_.any())
        return QStringLiteral("设备信息");
    for (const EntryPanel* panel : {static_cast<EntryPanel*>(Picture1), static_cast<EntryPanel*>(Picture2)})
        if (!panel->unconfirmedEntry().isEmpty())
            return panel->title();
    return {};
}

bool frm设备信息::SaveUnsavedWork() {
    // The record's 保存 refuses while a panel holds an entry; an entry alone
    // is stored by its panel's 确定.
    if (typed_.any())
        return StoreEquipment();
    for (EntryPanel* panel : {static_cast<EntryPanel*>(Picture1), static_cast<EntryPanel*>(Picture2)})
        if (!panel->unconfirmedEntry().isEmpty() && !panel->confirmEntry())
            return false;
    return true;
}

void frm设备信息::DropUnsavedWork() {
    Picture1->dropEntry();
    Picture2->dropEntry();
    typed_.markSaved();
}

void frm设备信息::reject() {
    if (!app::ClosingUnasked::on() && !app::MayLeaveWork(*this))
        return;
    // A save through the gate closed the dialog already.
    if (isVisible())
        app::ChildDialog::reject();
}

void frm设备信息::Command15_Click(int index) {
    const DateButton& b = kDateButtons[size_t(index)];
    calendarBox_ = b.box >= kUnitBox ? Picture1->Text4[size_t(b.box - kUnitBox)]
                   : b.box >= 100    ? textB(b.box - 100)
                                     : static_cast<QLineEdit*>(Text3[size_t(b.box)]);
    // A second press of any date button closes the calendar.
    if (MonthView1->isVisible()) {
        MonthView1->hide();
        return;
    }
    const std::optional<QDate> day = app::RecognizeDate(calendarBox_->text());
    QToolButton* button = Command15[size_t(index)];
    MonthView1->dropUnder(b.rightAligned ? static_cast<QWidget*>(button) : calendarBox_,
                          day.value_or(platform::Clock::today()), b.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    MonthView1->raise();
}

void frm设备信息::showPanelBelow(QWidget* panel, QWidget* above) {
    for (QWidget* p : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture2)})
        if (p != panel)
            p->hide();
    MonthView1->hide();
    const int top = above->mapTo(this, QPoint(0, above->height())).y() + 2;
    panel->setGeometry(0, top, width(), std::min(platform::Twips::toPixelsY(4300), height() - top));
}

void frm设备信息::Command5_Click() {
    // The other panel hides and this one reads its list again: neither drops an entry without asking.
    if (!Picture2->mayLeaveEntry() || !Picture1->mayLeaveEntry())
        return;
    showPanelBelow(Picture1, Text1);
    Picture1->open(boxText(kCodeBox));
}

void frm设备信息::Command6_Click() {
    if (!Picture1->mayLeaveEntry() || !Picture2->mayLeaveEntry())
        return;
    showPanelBelow(Picture2, Text2);
    Picture2->open(boxText(kCodeBox));
}

}  // namespace equipment
