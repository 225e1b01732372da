/*
 * Lays out a record as captioned read-only boxes and copies query rows into them. DetailPanel
 * builds its boxes from a list of DetailField and keeps each under the field's own index, so the
 * Show functions can address a box by number wherever it stands on the panel. Three things must
 * agree: the indices in the field lists, the numbers in the Show functions and the column order of
 * the SELECT constants in the header. SheetPrintOf goes the other way and reads the boxes, not the
 * row, so the page carries the text on the panel.
 */
#include "repair/detail_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/panel_look.h"
#include "platform/draggable_panel.h"
#include "repair/worker_names.h"

namespace repair {

DetailPanel::DetailPanel(QWidget* window, const QString& name, const QString& titleName, const QString& titleText,
                         const QString& closeName, const QString& boxName, const QList<DetailField>& fields)
    : QFrame(window) {
    setObjectName(name);
    app::SetUpFloatingPanel(this);
    title = app::named<QLabel>(this, titleName, titleText);
    QWidget* titleRow = app::PanelTitleRow(this, title);
    closeIcon = app::AddTitleButton(titleRow, closeName);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(2, 2, 2, 6);
    body->addWidget(titleRow);

    auto* grid = new QGridLayout;
    // The array has one slot per field, so the indices must run from 0 without a gap or a repeat.
    // The list may still show them in another order, as SheetPanelFields does with 17 between 8
    // and 9.
    boxes = QList<QLineEdit*>(fields.size(), nullptr);
    int row = 0;
    int col = 0;
    for (const DetailField& f : fields) {
        auto* box = app::named<QLineEdit>(this, QStringLiteral("%1(%2)").arg(boxName).arg(f.index));
        box->setReadOnly(true);
        boxes[f.index] = box;
        // A wide field cannot start in the second column, so it moves to a new row and leaves the
        // right half of the current one empty. In the order panel box 25 takes the left of row 14,
        // wide box 26 goes to row 15, and box 27 starts row 16.
        if (f.wide && col != 0) {
            ++row;
            col = 0;
        }
        app::AddField(grid, row, col, QString::fromUtf8(f.caption), box, f.wide ? 2 : 1);
        if (f.wide || col == 1) {
            ++row;
            col = 0;
        } else {
            col = 1;
        }
    }
    body->addLayout(grid);
    buttons_ = new QHBoxLayout;
    // The stretch goes in first, so that buttons added later gather at the right edge.
    buttons_->addStretch(1);
    body->addLayout(buttons_);
    new platform::DraggablePanel(this);
    wire();
}

// Closing only hides the panel; the boxes keep their text and bringUp can show it again.
void DetailPanel::wire() { connect(closeIcon, &QToolButton::clicked, this, &QWidget::hide); }

// The button row is the last item of the body, so inserting at count - 1 lands just above it: with
// title, grid and buttons the section gets position 2. A second section comes below the first. The
// cast relies on the QVBoxLayout set by the constructor.
void DetailPanel::addBelowFields(QWidget* section) {
    auto* body = static_cast<QVBoxLayout*>(layout());
    body->insertWidget(body->count() - 1, section);
}

QPushButton* DetailPanel::addButton(const QString& name, const QString& caption) {
    QPushButton* b = app::NewButton(this, name, caption);
    buttons_->addWidget(b);
    return b;
}

// Locks the boxes again as well as emptying them, because a window can reach them through `boxes`
// and make one writable; SheetPrintOf looks at exactly that state of box 16.
void DetailPanel::clearBoxes() {
    for (QLineEdit* box : boxes) {
        box->clear();
        box->setReadOnly(true);
    }
}

void DetailPanel::bringUp() {
    show();
    raise();
}

namespace {

QString YesNo(bool on) { return on ? QStringLiteral("是") : QStringLiteral("否"); }

// For the times whose precision depends on the window. Times shown alike everywhere call the app
// functions directly.
QString TimeText(const QVariant& stored, PanelTimes times) {
    return times == PanelTimes::Minutes ? app::MinuteTimeText(stored) : app::DateText(stored);
}

}  // namespace

// The indices in `more` have to continue from 28, since DetailPanel sizes its array by the length
// of the whole list.
QList<DetailField> OrderPanelFields(const char* caption25, const char* caption27, const QList<DetailField>& more) {
    QList<DetailField> fields = {{0, "任务单编号", false},
                                 {1, "报修来源", false},
                                 {2, "报修方式", false},
                                 {3, "报修人", false},
                                 {4, "报修地址", true},
                                 {5, "联系电话", false},
                                 {6, "报修部位", false},
                                 {7, "报修部位类别", false},
                                 {8, "维修等级", false},
                                 {9, "故障设备", false},
                                 {10, "维保单位", false},
                                 {11, "报修时间", false},
                                 {12, "预约时间", false},
                                 {13, "预约时段", false},
                                 {14, "报修接待人", false},
                                 {15, "是否保修期内", false},
                                 {16, "是否收取维修费用(有偿服务)", false},
                                 {17, "报修内容", true},
                                 {18, "派工人", false},
                                 {19, "派工时间", false},
                                 {20, "维修人", false},
                                 {21, "销单日期", false},
                                 {22, "销单人", false},
                                 {23, "跟随单编号", false},
                                 {24, "未完成原因", true},
                                 {25, caption25, false},
                                 {26, "联系原因", true},
                                 {27, caption27, false}};
    return fields + more;
}

// Reads the row by position, so the statement must begin with kOrderPanelColumns in its given
// order. Boxes 0, 1, 4, 17 and those from 25 on are not touched here and keep their old text until
// the window fills or clears them.
void ShowOrderPanelColumns(const QList<QLineEdit*>& Text2, const db::Rows& r, PanelTimes times) {
    // Pairs of box and column for the values shown as stored: {5, 2} puts the third column, 联系电话,
    // into box 5. Columns 8, 9, 12, 13 and 15 to 18 are absent because they need formatting below.
    const int plain[][2] = {{2, 0},  {3, 1},   {5, 2},   {6, 3},   {7, 4},   {8, 5},   {9, 6},
                            {10, 7}, {13, 10}, {14, 11}, {18, 14}, {22, 19}, {23, 20}, {24, 21}};
    for (const auto& [box, column] : plain)
        Text2[box]->setText(r.text(column));
    Text2[11]->setText(TimeText(r.value(8), times));
    Text2[12]->setText(TimeText(r.value(9), times));
    Text2[15]->setText(YesNo(r.toBool(12)));
    Text2[16]->setText(YesNo(r.toBool(13)));
    // The dispatch and closing times keep their minutes in both windows.
    Text2[19]->setText(app::MinuteTimeText(r.value(15)));
    // Two columns feed this one box: the workers and the mark that the reporter chose them.
    Text2[20]->setText(PanelWorkers(r.value(16), r.value(17)));
    Text2[21]->setText(app::MinuteTimeText(r.value(18)));
}

// The number is the place in Text3 and the order of the list is the place on the panel, which is
// why 17 and 18 stand out of sequence. Renumbering a box also means changing ShowSheetPanelColumns
// and SheetPrintOf.
QList<DetailField> SheetPanelFields(const char* caption8) {
    return {{0, "联系单编号", false},  {1, "任务单编号", false}, {2, "原任务单编号", false}, {3, "报修人", false},
            {4, "联系电话", false},    {5, "报修日期", false},   {6, "报修地址", true},      {7, "报修部位", false},
            {8, caption8, false},      {17, "报修内容", true},   {9, "勘查人", false},       {10, "经办人", false},
            {11, "联系单日期", false}, {12, "联系单原因", true}, {13, "处理部门", false},    {18, "岗位", false},
            {14, "处理人", false},     {15, "处理日期", false},  {16, "处理结论", true}};
}

// Columns 0 to 12 of kSheetPanelColumns have the same number as their box. After that they part:
// column 13 goes to box 17 and column 14 to box 16, as 13 to 15 belong to the handler.
void ShowSheetPanelColumns(const QList<QLineEdit*>& Text3, const db::Rows& r, PanelTimes times) {
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12})
        Text3[i]->setText(r.text(i));
    Text3[5]->setText(TimeText(r.value(5), times));
    // The sheet's own date ignores `times`, unlike the report time in box 5.
    Text3[11]->setText(app::DateText(r.value(11)));
    Text3[17]->setText(r.text(13));
    Text3[16]->setText(r.text(14));
}

QString PanelWorkers(const QVariant& workers, const QVariant& chosenByReporter) {
    QString names = workers.isNull() ? QString() : WorkerNames(workers.toString());
    // A Null mark counts as not chosen by the reporter.
    if (!chosenByReporter.isNull() && chosenByReporter.toBool())
        names += QStringLiteral(" (由报修人指定)");
    return names;
}

output::ContactSheetPrint SheetPrintOf(const QList<QLineEdit*>& text3) {
    // QList::value gives a null pointer for an index beyond the list, so a missing box prints as
    // empty text instead of being dereferenced.
    const auto t = [&text3](int i) { return text3.value(i) ? text3[i]->text() : QString(); };
    output::ContactSheetPrint sheet;
    sheet.部门 = t(13);
    sheet.岗位 = t(18);
    sheet.联系单编号 = t(0);
    sheet.任务单编号 = t(1);
    sheet.报修人 = t(3);
    sheet.联系电话 = t(4);
    sheet.报修时间 = t(5);
    sheet.地址 = t(6);
    sheet.报修部位 = t(7);
    sheet.维修项目 = t(8);
    sheet.联系原因 = t(12);
    sheet.勘查人 = t(9);
    sheet.经办人 = t(10);
    sheet.联系单日期 = t(11);
    sheet.处理结果 = t(16);
    sheet.处理人 = t(14);
    sheet.处理日期 = t(15);
    // True only while box 16 exists and is open for editing.
    sheet.resultShortenable = text3.value(16) && !text3[16]->isReadOnly();
    return sheet;
}

}  // namespace repair
