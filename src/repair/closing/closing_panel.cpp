// The closing panel: opened with the order's closing values, closed without
// saving, and the checks of 确定销单 that hand over to the completion choice
// or to the route of an unfinished order.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

#include "app/prompts.h"
#include "repair/closing/closing_checks.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_window.h"

namespace repair {

namespace {

// Chooses option `index` of a group of options, or none for -1.
template <size_t N>
void choose(const std::array<QRadioButton*, N>& options, int index) {
    QButtonGroup* group = options[0]->group();
    group->setExclusive(false);
    for (size_t i = 0; i < N; ++i)
        options[i]->setChecked(int(i) == index);
    group->setExclusive(true);
}

}  // namespace

void frm报修销单::Command26_Click() {
    Frame1->setEnabled(false);
    centrePanel(Picture8);
    显示销单信息(Text1[6]->text());
    Picture8->show();
    Picture8->raise();
}

void frm报修销单::显示销单信息(const QString& number) {
    const auto read = ReadClosingRecord(number);
    if (!read) {
        app::ShowSystemError(read.error());
        return;
    }
    // The panel shows only orders opened from the list, which exist.
    if (!*read)
        return;
    const ClosingRecord& record = **read;
    const QStringList texts = ClosingBoxTexts(record);
    for (int i = 0; i < int(Text2.size()); ++i)
        Text2[size_t(i)]->setText(texts.value(i));
    // Every value of the panel is the order's own or starts afresh: nothing
    // carries over from the order closed or shown before.
    setChosenWorkers(record.workerCodes, record.workerNames);
    Check2->setChecked(!record.unfinishedReason.isEmpty());
    Combo2->setCurrentIndex(-1);
    Check1->setChecked(record.feeCollected);
    setTicked(Check4, record.reporterSigned);
    choose(Option4, record.rating);
    // 有偿服务 as the window opens it, whatever the order before left.
    const FundingAfter funding = FundingAfterLoad(record,
                                                  {true, false, Text1[10]->text() == QStringLiteral("业户报修")});
    choose(Option1, funding.funding);
    Option1[kPaidService]->setEnabled(funding.paidServiceEnabled);
    Check3->setChecked(funding.warranty);
    Check1->setChecked(funding.feeCollected);
    Check1->setEnabled(funding.feeCollectedEnabled);
    payment_->StartFromOrder();
    // The completion choice and the unfinished route follow the panel's values.
    Picture2->hide();
    hideRoutePanels();
    panelEdits_.markSaved();
    for (QLineEdit* fee : Text9)
        fee->setModified(false);
}

void frm报修销单::Command27_Click() {
    if (app::MayLeaveWork(closingWork(), [this] { return saveClosingWork(); }))
        putAwayClosingPanel();
}

void frm报修销单::Command3_Click() {
    // The completion choice is shown afresh below: a reason typed in it is asked about first.
    if (!mayLeaveChoice() || !Picture8->isVisible())
        return;
    ClosingCheckInputs in;
    in.unfinished = Check2->isChecked();
    in.arrival = Text2[0]->text();
    in.completion = Text2[1]->text();
    in.unfinishedReason = Text2[5]->text();
    in.reporterSigned = Check4->isChecked();
    in.signer = Text2[6]->text();
    in.workerNames = Text2[9]->text();
    in.closer = Combo1->currentText();
    in.repairFee = Text9[2]->text();
    const auto refusal = CheckClosing(in);
    if (!refusal) {
        app::ShowSystemError(refusal.error());
        return;
    }
    if (*refusal) {
        app::Inform((*refusal)->message);
        if (auto* focus = findChild<QWidget*>((*refusal)->focus); focus && !(*refusal)->focus.isEmpty())
            focus->setFocus();
        return;
    }
    if (in.unfinished) {
        const bool shown = Picture15->isVisible();
        centrePanel(Picture15);
        Picture15->setVisible(!shown);
        Picture15->raise();
        Text21[0]->setText(Text1[6]->text());
        Text21[1]->setText(Text2[5]->text());
        return;
    }
    Text24->clear();
    Text24->setEnabled(false);
    choose(Option6, 0);
    Option6_Click(0);
    Picture2->adjustSize();
    Picture2->move(std::max(0, (Picture8->width() - Picture2->width()) / 2),
                   std::max(0, (Picture8->height() - Picture2->height()) / 2));
    Picture2->show();
    Picture2->raise();
}

void frm报修销单::Check4_Click() {
    if (!Check4->isChecked())
        Text2[6]->clear();
    else if (Text2[6]->text().isEmpty())
        Text2[6]->setText(Text1[1]->text());
}

void frm报修销单::setTicked(QCheckBox* box, bool ticked) {
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    if (box == Check4)
        Check4_Click();
}

QString frm报修销单::销单结果(const QVariant& ignored) const { return ClosingResult(ignored); }

bool frm报修销单::材料清单保存完整性() const { return material_->材料清单保存完整性(); }

}  // namespace repair
