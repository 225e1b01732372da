// The entry panel of the reception window: a new report, an opened order,
// saving, and the pickers that fill its boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/reception/reception_window.h"

namespace repair {

using platform::Twips;

namespace {

QString nowText() { return platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

void clearChoice(QComboBox* box) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

}  // namespace

void frm报修接待::ClearEntryFields() {
    for (int i = 0; i < 13; ++i)
        setEntryText(i, QString());
}

void frm报修接待::startNewReport(bool fromTopBar) {
    ClearEntryFields();
    clearAddressKeys();
    equipmentKey_.clear();  // the equipment box is empty: its key goes with it
    Text7[0]->setText(kNumberOnSave);
    Text7[0]->setReadOnly(true);
    Text7[8]->setText(nowText());
    Text7[9]->setText(nowText());
    for (QComboBox* box : {Combo1, Combo4, Combo5, Combo6, Combo7, Combo11})
        clearChoice(box);
    if (fromTopBar)
        Combo5->setEnabled(true);
    Combo13->setEditText(OwnDispatcherText());
    dispatcher_ = OwnDispatcherText();
    Combo8->setEditText(app::Login().CurrentStaffName);
    if (fromTopBar) {
        Label8[0]->setText(Combo9->currentText());
    } else {
        Picture1->hide();
        Image4->clear();
        Image4->hide();
    }
    // Nothing of the order shown before carries into the new report.
    for (QCheckBox* box : {Check4, Check5, Check7})
        box->setChecked(false);
    Text8->clear();
    Label9->hide();
    workerChoice_ = WorkerChoice{};
    Command29->setEnabled(true);
    Command37->setEnabled(true);
    Command38->setEnabled(true);
    Picture10->setEnabled(false);
    // A new report is dispatched as new, never as the order re-dispatched last.
    setRedispatching(false);
    lockOffice(false);
    addMode_.enter();
    workRow_ = MSFlexGrid1->row();
    // The defaults are no work of the user's.
    markEntrySaved();
    Text7[0]->setFocus();
}

void frm报修接待::Command42_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    centrePanel(Picture7);
    startNewReport(true);
}

void frm报修接待::Command41_Click() {
    // 取消新增 goes on to the list's order even when 是 stored the report.
    const bool adding = addMode_.on();
    if (!app::MayLeaveWork(*this))
        return;
    if (!adding) {
        startNewReport(false);
        return;
    }
    addMode_.leave();
    Command29->setEnabled(false);
    Picture10->setEnabled(false);
    ClearEntryFields();
    Text7[0]->setText(kNumberOnSave);
    // Emptied, not typed: nothing of it is work, whether a row refills it or not.
    markEntrySaved();
    openListRow();
}

void frm报修接待::Command14_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    for (QFrame* panel : {Picture7, Picture1, Picture15})
        panel->hide();
}

void frm报修接待::Command15_Click() { Picture3->hide(); }

void frm报修接待::Text7_DblClick(int index) {
    if (index != 10)
        return;
    // Just above the report text.
    const QPoint topLeft = Text7_10->mapTo(this, QPoint(0, 0));
    Picture9->move(topLeft.x(), std::max(0, topLeft.y() - Picture9->height()));
    Picture9->setVisible(!Picture9->isVisible());
    Picture9->raise();
}

void frm报修接待::Check6_Click() {
    if (List2->count() == 0) {
        Check6->setChecked(false);
        return;
    }
    if (Check6->isChecked())
        List2->selectAll();
    else
        List2->clearSelection();
}

void frm报修接待::Command33_Click() {
    QStringList chosen;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->isSelected())
            chosen << List2->item(i)->text();
    if (!chosen.isEmpty()) {
        setEntryText(10, WithCommonContents(entryText(10), chosen));
        Text7_10->setFocus();
    }
    Picture9->hide();
}

}  // namespace repair
