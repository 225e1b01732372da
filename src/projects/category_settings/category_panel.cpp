/*
 * Builds the category panel and keeps its boxes, its delete button and the remembered list index
 * in step. Opening it on a category fills the boxes and enables the delete; opening it blank or
 * toggling the add mode empties the name and letters and disables the delete. Each of these ends
 * by taking the boxes' contents as the new baseline for unsaved edits. Nothing is stored here: the
 * values are only handed out through the getters.
 */
#include "projects/category_settings/category_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/twips.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using app::NewButton;
using platform::Twips;
using enum CategoryLabel;

CategoryPanel::CategoryPanel(QWidget* parent) : QFrame(parent) {
    SetUpBoxedPanel(this);
    resize(Twips::toPixelsX(5175), Twips::toPixelsY(1665));
    NewLabel(Label1, this, NameCaption, QStringLiteral("工程类别名称"));
    Twips::place(Label1[NameCaption], 180, 210, 1140, 255);
    Text1[0] = named<QLineEdit>(this, QStringLiteral("Text1(0)"));
    Twips::place(Text1[0], 1350, 150, 3645, 375);
    NewLabel(Label1, this, LettersCaption, QStringLiteral("编号字"));
    Twips::place(Label1[LettersCaption], 720, 660, 600, 255);
    Text1[1] = named<QLineEdit>(this, QStringLiteral("Text1(1)"));
    Text1[1]->setMaxLength(2);
    Twips::place(Text1[1], 1350, 600, 465, 375);
    Check1 = named<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("平行审批"));
    Twips::place(Check1, 2490, 660, 1300, 255);
    const char* captions[4] = {"新增", "保存", "删除", "关闭"};
    const int lefts[4] = {510, 1620, 2730, 3840};
    for (int i = 0; i < 4; ++i) {
        Command4[size_t(i)] = NewButton(this, QStringLiteral("Command4(%1)").arg(i), QString::fromUtf8(captions[i]));
        Twips::place(Command4[size_t(i)], lefts[i], 1140, 1035, 375);
    }
    addMode_ = app::AddMode(Command4[0]);
    typed_ = app::UnsavedEdits({Text1[0], Text1[1], Check1});
    names_ = app::UnsavedEdits({Text1[0], Text1[1]});
}

// Check1 keeps its state, and that state becomes part of the new baseline: a mode ticked
// beforehand no longer counts as an edit afterwards.
void CategoryPanel::clearBoxes() {
    Text1[0]->clear();
    Text1[1]->clear();
    typed_.markSaved();
    names_.markSaved();
}

void CategoryPanel::openBlank() {
    openedOn_.reset();
    clearBoxes();
    Command4[2]->setEnabled(false);
}

void CategoryPanel::openOn(int index, const QString& name, const QString& letters, bool parallel) {
    openedOn_ = index;
    Text1[0]->setText(name);
    Text1[1]->setText(letters);
    Check1->setChecked(parallel);
    Command4[2]->setEnabled(true);
    // Must follow the setters above, or the values just filled in would themselves count as
    // unsaved edits.
    typed_.markSaved();
    names_.markSaved();
}

// Entering and leaving the add mode both end blank and on no category; leaving does not bring back
// the one shown before.
void CategoryPanel::toggleAdding() {
    clearBoxes();
    Command4[2]->setEnabled(false);
    openedOn_.reset();
    if (addMode_.on())
        addMode_.leave();
    else
        addMode_.enter();
}

QString CategoryPanel::name() const { return Text1[0]->text(); }
QString CategoryPanel::letters() const { return Text1[1]->text(); }
bool CategoryPanel::parallel() const { return Check1->isChecked(); }

}  // namespace projects
