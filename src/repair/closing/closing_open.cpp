// Opening an order from the list in the order frame, finding it again by its
// number, and the small handlers of the frame and the floating panels.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/globals.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "repair/closing/closing_attachments.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_pictures.h"
#include "repair/closing/closing_window.h"
#include "repair/date_time_picker.h"

namespace repair {

namespace {

// The order frame's boxes and the list columns they show, in the order they are filled.
const struct {
    int box;
    int col;
} kFieldMap[] = {{0, kClosingColReportTime},  {1, kClosingColReporter},   {2, kClosingColAddress},
                 {3, kClosingColPhone},       {4, kClosingColContent},    {5, kClosingColAppointment},
                 {6, kClosingColNumber},      {7, kClosingColWorkers},    {8, kClosingColDispatcher},
                 {9, kClosingColPart},        {12, kClosingColEquipment}, {13, kClosingColCategory},
                 {14, kClosingColRepairItem}, {15, kClosingColLevel},     {16, kClosingColContractor},
                 {17, kClosingColSlot},       {18, kClosingColReceiver}};

}  // namespace

void frm报修销单::MSFlexGrid1_DblClick() {
    platform::FlexGrid* g = MSFlexGrid1;
    if (g->rows() <= 1)
        return;
    const QString clicked = g->textMatrix(g->row(), kClosingColNumber);
    if (!app::MayLeaveWork(*this)) {
        // The list's row is again the order whose work stays.
        if (const int held = FindClosingRow(*g, opened_.number); held >= 1)
            highlightRow(held);
        return;
    }
    // A closing saved at the gate takes its row out of the list: the order
    // clicked is found again by its number.
    const int row = FindClosingRow(*g, clicked);
    if (row < 1)
        return;
    const auto cell = [g, row](int col) { return g->textMatrix(row, col); };

    for (QLineEdit* box : Text1) {
        box->clear();
        box->setReadOnly(true);
    }
    ContactSheetNo_.clear();
    Picture13->hide();
    Picture8->hide();
    Frame1->setEnabled(true);
    centrePanel(Frame1);
    // Everything that acts on this order from now on reads it from here.
    opened_ = ClosingOrderOfRow(*g, row);
    Text17->setText(opened_.office);
    Label6[0]->setText(Text16->text());
    Label6[1]->setText(Text17->text());
    for (QFrame* panel : {Picture3, Picture5, Picture8, Picture9})
        panel->hide();
    hideRoutePanels();
    const std::initializer_list<QPushButton*> charges{Command13, Command14, Command22, Command26};
    for (QPushButton* b : charges)
        b->setEnabled(false);
    Label6[2]->setText(cell(kClosingColHouse));

    for (const auto& field : kFieldMap)
        Text1[size_t(field.box)]->setText(cell(field.col));
    if (opened_.designatedByReporter)
        Text1[7]->setText(Text1[7]->text() + QStringLiteral(" (由报修人指定)"));
    const QString source = cell(kClosingColSource);
    const qsizetype blank = source.indexOf(QLatin1Char(' '));
    Text1[10]->setText(blank < 0 ? source : source.left(blank));
    Text1[11]->setText(blank < 0 ? QString() : source.mid(blank + 1));

    Combo1->setEditText(app::Login().CurrentStaffName);
    // The cost account is preselected without being written; then the
    // office's prices and the material lines, the office's labour rate and
    // the labour lines. The payer and the warranty rule read the opened order,
    // never a list row.
    material_->setOpenedOrder(opened_.number, MSFlexGrid1, opened_.account);
    material_->读入材料牌价(opened_.officeCode());
    material_->材料清单列表(opened_.number);
    payment_->setOpenedOrder(cell(kClosingColAddress), cell(kClosingColReporter), Text1[10]->text());
    labour_->LoadOfficeLabourRate(opened_.officeCode());
    labour_->人工费列表(opened_.number);

    for (QPushButton* b : charges)
        b->setEnabled(true);
    highlightRow(row);
}

QString frm报修销单::panelWork() const {
    // A booked fee counts once typed over: the labour and material lines
    // rewrite it while the panel is open, which is no typing.
    const bool typed = panelEdits_.any() || Text9[0]->isModified() || Text9[1]->isModified();
    return Picture8->isVisible() && typed ? QStringLiteral("销单信息") : QString();
}

QString frm报修销单::sheetWork() const {
    return Picture14->isVisible() && sheetEdits_.any() ? QStringLiteral("工作联系单") : QString();
}

// A reason left under 顺利完成维修任务 is not written: no work then.
QString frm报修销单::choiceWork() const {
    return Picture2->isVisible() && Option6[1]->isChecked() && !Text24->text().isEmpty() ? QStringLiteral("取消原因")
                                                                                         : QString();
}

QString frm报修销单::closingWork() const {
    for (const QString& work : {sheetWork(), choiceWork(), panelWork()})
        if (!work.isEmpty())
            return work;
    return QString();
}

bool frm报修销单::saveClosingWork() {
    if (Picture14->isVisible())
        Command57_Click();
    else if (Picture2->isVisible())
        Command65_Click();
    else if (Picture15->isVisible())
        Command53_Click();
    else
        Command3_Click();
    return !Frame1->isVisible() || closingWork().isEmpty();
}

bool frm报修销单::mayLeaveSheet() {
    return app::MayLeaveWork(sheetWork(), [this] {
        Command57_Click();
        return sheetWork().isEmpty();
    });
}

bool frm报修销单::mayLeaveChoice() {
    return app::MayLeaveWork(choiceWork(), [this] {
        Command65_Click();
        return choiceWork().isEmpty();
    });
}

QString frm报修销单::UnsavedWork() const {
    if (!Frame1->isVisible())
        return QString();
    for (const QString& work : {labour_->unsavedWork(), material_->unsavedWork(), closingWork()})
        if (!work.isEmpty())
            return work;
    return QString();
}

bool frm报修销单::SaveUnsavedWork() {
    if (!labour_->unsavedWork().isEmpty() && !labour_->saveUnsavedLines()) {
        labour_->showCentred();
        return false;
    }
    if (!material_->unsavedWork().isEmpty() && !material_->saveUnsavedLines()) {
        material_->showCentred();
        return false;
    }
    if (!closingWork().isEmpty() && !saveClosingWork())
        return false;
    return UnsavedWork().isEmpty();
}

// The lists show their stored lines again and the closing panel goes with
// the panels it opened; the action that goes on opens or hides the rest.
void frm报修销单::DropUnsavedWork() {
    material_->材料清单列表(opened_.number);
    labour_->人工费列表(opened_.number);
    putAwayClosingPanel();
}

void frm报修销单::putAwayClosingPanel() {
    // The route and the contact sheet belong to the panel: they go with it.
    Picture2->hide();
    Picture8->hide();
    hideRoutePanels();
    Frame1->setEnabled(true);
}

void frm报修销单::putAwayOrder() {
    putAwayClosingPanel();
    Frame1->hide();
}

void frm报修销单::hideRoutePanels() {
    Picture15->hide();
    Picture14->hide();
    Option7[kRouteFollowUp]->setChecked(true);
}

void frm报修销单::Text1_KeyPress(int index, int keyAscii) {
    if (index != 6 || keyAscii != 13)
        return;
    const QString number = Text1[6]->text();
    const int row = FindClosingRow(*MSFlexGrid1, number);
    if (row < 1) {
        platform::MsgBox::plain(QStringLiteral("未找到") + number + QStringLiteral("任务单"));
        return;
    }
    selectRow(row);
}

void frm报修销单::Command6_Click() {
    if (app::MayLeaveWork(*this))
        putAwayOrder();
}

void frm报修销单::Image1_Click(int index) {
    switch (index) {
    case 0: Picture13->hide(); break;
    case 1: Command56_Click(); break;
    case 2: Picture15->hide(); break;
    case 3: Command6_Click(); break;
    case 4: Picture17->hide(); break;
    default: break;
    }
}

void frm报修销单::Option6_Click(int index) {
    Text24->setEnabled(index == 1);
    if (index == 1)
        Label7->setText(QStringLiteral("取消原因"));
}

void frm报修销单::Command9_Click() {
    // The arrival may not lie before the report time of the order opened.
    Picture4->OpenForArrival(Text2[0]->text(), opened_.reportTime, Text2[0], Command9);
}

void frm报修销单::Command10_Click() {
    Picture4->OpenForCompletion(
        Text2[1]->text(), [this] { return Text2[0]->text(); }, Text2[1], Command10);
}

void frm报修销单::Command47_Click() { Picture13->toggleFor(opened_.id, opened_.number, opened_.repairItem); }

void frm报修销单::Command70_Click() { Picture17->showFor(opened_.id, opened_.number, Frame1, MSFlexGrid1); }

void frm报修销单::Text2_GotFocus(int index) {
    if (index == 0 || index == 1) {
        Command9->setVisible(index == 0);
        Command10->setVisible(index == 1);
    } else if (index == 4) {
        Command9->hide();
        Command10->hide();
    }
}

}  // namespace repair
