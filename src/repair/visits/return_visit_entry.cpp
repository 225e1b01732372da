// The visit entry of the return-visit window: the questionnaire and its two
// floating editors, the checks of 确定, the verdict and the save.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/date_time_picker.h"
#include "repair/visits/questionnaire.h"
#include "repair/visits/return_visit_window.h"
#include "repair/visits/visit_list.h"
#include "repair/visits/visit_sheet.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

// Builds the entry panel, the verdict panel inside it and the date picker, with both panels'
// sizes. Questions are not loaded here; the questionnaire gets just its header.
void frm报修回访::buildEntryPanel() {
    Picture2 = app::FloatingPanel(this, QStringLiteral("Picture2"));
    auto* layout = new QVBoxLayout(Picture2);
    layout->setContentsMargins(2, 2, 2, 2);
    QWidget* title = app::PanelTitleRow(Picture2, QStringLiteral("录入回访记录"));
    Image2[0] = app::AddTitleButton(title, QStringLiteral("Image2(0)"));
    new platform::DraggablePanel(Picture2, title);
    layout->addWidget(title);

    auto* reporter = new QHBoxLayout;
    const char* captions[] = {"报修人", "地址", "电话"};
    for (int i = 0; i < 3; ++i) {
        ReporterLine[size_t(i)] = named<QLabel>(Picture2, QStringLiteral("ReporterLine(%1)").arg(i));
        reporter->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture2));
        // The address gets twice the stretch of the name and the telephone.
        reporter->addWidget(ReporterLine[size_t(i)], i == 1 ? 2 : 1);
    }
    layout->addLayout(reporter);
    auto* method = new QHBoxLayout;
    method->addWidget(new QLabel(QStringLiteral("回访方式"), Picture2));
    // The group keeps the three methods exclusive and belongs to Picture2, which deletes it.
    auto* group = new QButtonGroup(Picture2);
    const char* methods[] = {"电话回访", "上门回访", "其他方式"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = named<QRadioButton>(Picture2, QStringLiteral("Option1(%1)").arg(i),
                                                 QString::fromUtf8(methods[i]));
        group->addButton(Option1[size_t(i)]);
        method->addWidget(Option1[size_t(i)]);
    }
    Option1[0]->setChecked(true);
    Text1 = named<QLineEdit>(Picture2, QStringLiteral("Text1"));
    method->addWidget(Text1, 1);
    layout->addLayout(method);

    MSFlexGrid2 = named<platform::FlexGrid>(Picture2, QStringLiteral("MSFlexGrid2"));
    // Works on the grid created just above and keeps the pointer, so it must not be used after the
    // grid is gone.
    questionnaire_ = std::make_unique<VisitQuestionnaire>(MSFlexGrid2);
    questionnaire_->SetUpHeader();
    layout->addWidget(MSFlexGrid2, 1);
    // Both editors are children of the grid, so they lie over its cells. They stay hidden until a
    // click on an answer or opinion cell places them.
    Text5 = named<QLineEdit>(MSFlexGrid2, QStringLiteral("Text5"));
    Text4 = named<QLineEdit>(MSFlexGrid2, QStringLiteral("Text4"));
    Text5->hide();
    Text4->hide();

    Picture3 = named<QFrame>(Picture2, QStringLiteral("Picture3"));
    auto* bar = new QHBoxLayout(Picture3);
    bar->setContentsMargins(0, 2, 0, 2);
    Combo1 = named<QComboBox>(Picture3, QStringLiteral("Combo1"));
    // A visitor's name can also be typed, which is why Command2_Click checks the text and not the
    // index.
    Combo1->setEditable(true);
    Combo1->setMinimumWidth(Twips::toPixelsX(1500));
    Text2_2 = named<QLineEdit>(Picture3, QStringLiteral("Text2(2)"));
    Text2_2->setMinimumWidth(Twips::toPixelsX(2000));
    Command9 = app::SmallButton(Picture3, QStringLiteral("Command9"));
    Command2 = NewButton(Picture3, QStringLiteral("Command2"), QStringLiteral("确定"));
    Command3 = NewButton(Picture3, QStringLiteral("Command3"), QStringLiteral("退出"));
    for (int i = 0; i < 2; ++i) {
        Image1[size_t(i)] = named<QToolButton>(Picture3, QStringLiteral("Image1(%1)").arg(i));
        Image1[size_t(i)]->setText(i == 0 ? QStringLiteral("×") : QStringLiteral("?"));
        Image1[size_t(i)]->setAutoRaise(true);
    }
    bar->addWidget(Image1[1]);
    bar->addWidget(new QLabel(QStringLiteral("回访人"), Picture3));
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(QStringLiteral("回访时间"), Picture3));
    bar->addWidget(app::WithButton(Picture3, Text2_2, Command9));
    bar->addStretch(1);
    bar->addWidget(Command2);
    bar->addWidget(Command3);
    bar->addWidget(Image1[0]);
    layout->addWidget(Picture3);

    // A child of Picture2: it is centred in that panel's coordinates and disappears when the panel
    // is hidden.
    Picture6 = app::FloatingPanel(Picture2, QStringLiteral("Picture6"));
    auto* verdict = new QVBoxLayout(Picture6);
    verdict->setContentsMargins(2, 2, 2, 6);
    QWidget* verdictTitle = app::PanelTitleRow(Picture6, QStringLiteral("回访结论"));
    Image2[2] = app::AddTitleButton(verdictTitle, QStringLiteral("Image2(2)"));
    verdict->addWidget(verdictTitle);
    auto* reason = new QHBoxLayout;
    Text10 = named<QLineEdit>(Picture6, QStringLiteral("Text10"));
    reason->addWidget(new QLabel(QStringLiteral("不合格原因"), Picture6));
    reason->addWidget(Text10, 1);
    verdict->addLayout(reason);
    Command4 = NewButton(Picture6, QStringLiteral("Command4"), QStringLiteral("维修验收合格，结束回访！"));
    Command12 = NewButton(Picture6, QStringLiteral("Command12"), QStringLiteral("维修验收不合格，结束回访！"));
    Command13 = NewButton(Picture6, QStringLiteral("Command13"), QStringLiteral("维修验收不合格，生成返修单！"));
    for (QPushButton* b : {Command4, Command12, Command13})
        verdict->addWidget(b);
    Picture6->resize(Twips::toPixelsX(6000), Twips::toPixelsY(2800));

    Picture2->resize(Twips::toPixelsX(14000), Twips::toPixelsY(8000));
    // Belongs to the window and not to Picture2, so the entry panel does not clip it.
    Picture4 = named<DateTimePickerPopup>(this, QStringLiteral("Picture4"));
}

void frm报修回访::Command6_Click() { Picture1->hide(); }

// Opens an empty entry for the order shown in Picture1. The gate comes first, because Reset throws
// away the answers and opinions of an entry still open.
void frm报修回访::Command5_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    questionnaire_->Reset();
    Text5->hide();
    Text4->hide();
    // With no row being edited, a late change in an editor goes to row -1, which the questionnaire
    // ignores.
    editRow_ = -1;
    for (int i = 0; i < 3; ++i)
        ReporterLine[size_t(i)]->setText(Picture1->Text8[size_t(3 + i)]->text());
    Picture6->hide();
    Picture2->show();
    Picture2->raise();
    // Comes last, so that the preparation above does not count as the user's work.
    entry_.markSaved();
}

void frm报修回访::Command3_Click() { closeEntry(); }

// Button 0 is the cross; the other index has no action here.
void frm报修回访::Image1_Click(int index) {
    if (index == 0)
        closeEntry();
}

// The gate's drop step hides the panel itself; the hide here covers leaving with nothing unsaved.
void frm报修回访::closeEntry() {
    if (app::MayLeaveWork(*this))
        Picture2->hide();
}

// A hidden entry has nothing to lose, so edits count only while the panel is visible.
QString frm报修回访::UnsavedWork() const {
    return Picture2->isVisible() && entry_.any() ? QStringLiteral("回访记录") : QString();
}

// A visit is stored with its verdict, and the verdict is the user's to give.
bool frm报修回访::SaveUnsavedWork() {
    app::Inform(QStringLiteral("回访记录随验收结论保存，请先点击“确定”选择验收结论!"));
    // Reports the save as not done, so the caller stays with the entry until a verdict is picked.
    return false;
}

// Every action past the gate hides the entry or opens it afresh.
void frm报修回访::DropUnsavedWork() { Picture2->hide(); }

// Answers a click by the kind of cell: an option is chosen at once, while a free answer or an
// opinion gets its editor laid over the cell. Other columns just close the open editor. Hiding
// loses no text, because the change handlers have already copied it to the grid.
void frm报修回访::MSFlexGrid2_Click() {
    Text5->hide();
    Text4->hide();
    if (MSFlexGrid2->rows() <= 1)
        return;
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    if (row < 1)
        return;
    // The change handlers write to this row and not to the grid's current one, so it is set before
    // an editor can be typed into.
    editRow_ = row;
    if (col == kQuestionAnswer) {
        if (!questionnaire_->isFree(row)) {
            questionnaire_->Choose(row);
            return;
        }
        // A free answer can be edited again: the editor starts with it.
        {
            // Loading the editor is not an edit; the blocker keeps setText from writing the same
            // text back through Text5_Change.
            const QSignalBlocker quiet(Text5);
            Text5->setText(MSFlexGrid2->textMatrix(row, col));
        }
        // The focus moves only if the editor could be laid on the cell.
        if (platform::LayOnCells(Text5, *MSFlexGrid2, {row, col}, platform::PlaceFor(platform::EditorFit::Cell)))
            Text5->setFocus();
        return;
    }
    if (col == kQuestionOpinion) {
        {
            // Without the blocker, loading the text could run Text4_Change, and SetOpinion would
            // mark the opinion as typed though the user had only clicked.
            const QSignalBlocker quiet(Text4);
            // An untouched opinion opens empty, as its cell holds the placeholder and not an
            // answer.
            Text4->setText(questionnaire_->opinionTyped(row) ? MSFlexGrid2->textMatrix(row, col) : QString());
        }
        // Over the whole merged opinion of the question.
        if (platform::LayOnCells(Text4, *MSFlexGrid2,
                                 {questionnaire_->firstRow(row), col, questionnaire_->lastRow(row), col},
                                 platform::PlaceFor(platform::EditorFit::Cell)))
            Text4->setFocus();
    }
}

// Runs on changes of the text, so there is no separate step to commit an answer.
void frm报修回访::Text5_Change() { questionnaire_->SetFreeAnswer(editRow_, Text5->text()); }

// The questionnaire spreads the text over the rows of the question, so editRow_ may be whichever
// of them was clicked.
void frm报修回访::Text4_Change() { questionnaire_->SetOpinion(editRow_, Text4->text()); }

// The reason counts as unsaved only while the verdict panel is open; closing that panel abandons
// it.
QString frm报修回访::reasonWork() const {
    return Picture6->isVisible() && !Text10->text().isEmpty() ? QStringLiteral("不合格原因") : QString();
}

// Guards the typed reason apart from the whole entry. Its save step refuses, since a reason is
// stored with a verdict, and its drop step empties the field.
bool frm报修回访::mayLeaveReason() {
    return app::MayLeaveWork(
        reasonWork(),
        [] {
            app::Inform(QStringLiteral("不合格原因随验收结论保存，请先选择验收结论!"));
            return false;
        },
        [this] { Text10->clear(); });
}

// Checks the entry and then offers the verdicts; nothing is stored yet. The first failed check
// explains itself, puts the focus on its field and stops, so the verdict panel appears after the
// checks have passed.
void frm报修回访::Command2_Click() {
    // The conclusion panel is shown afresh below, its reason emptied.
    if (!mayLeaveReason())
        return;
    // The third method has no fixed wording and needs its text; for the other two Text1 may stay
    // empty.
    if (Option1[2]->isChecked() && Text1->text().isEmpty()) {
        app::Inform(QStringLiteral("请输入回访方式!"));
        Text1->setFocus();
        return;
    }
    if (!app::RecognizeDateTime(Text2_2->text())) {
        app::Inform(QStringLiteral("回访时间非法!"));
        Text2_2->setFocus();
        return;
    }
    if (Combo1->currentText().trimmed().isEmpty()) {
        app::Inform(QStringLiteral("回访人不能为空,请选择回访人!"));
        Combo1->setFocus();
        return;
    }
    // Centres the verdict panel: 400 pixels wide in an entry of 900, it starts at 250. Computed on
    // opening, it follows the entry's present size.
    Picture6->move((Picture2->width() - Picture6->width()) / 2, (Picture2->height() - Picture6->height()) / 2);
    Picture6->show();
    Picture6->raise();
    Text10->clear();
}

// The button works as a toggle: a second click closes the picker without choosing.
void frm报修回访::Command9_Click() {
    if (Picture4->isVisible()) {
        Picture4->hide();
        return;
    }
    Picture4->OpenForVisitTime(Text2_2->text(), Text2_2, Command9);
}

bool frm报修回访::reasonGiven() {
    // Blanks alone do not count as a reason. The trimming serves this test; recordVisit passes the
    // text on as typed.
    if (!Text10->text().trimmed().isEmpty())
        return true;
    app::Inform(QStringLiteral("请输入不合格原因!"));
    Text10->setFocus();
    return false;
}

// Acceptance asks for no reason; the two rejecting verdicts below go through reasonGiven first.
void frm报修回访::Command4_Click() { recordVisit(Verdict::Accepted); }

void frm报修回访::Command12_Click() {
    if (reasonGiven())
        recordVisit(Verdict::Rejected);
}

void frm报修回访::Command13_Click() {
    if (reasonGiven())
        recordVisit(Verdict::Rework);
}

// Gathers the entry into one VisitToWrite, has WriteVisit store it and acts on the outcome. The
// verdict buttons call it after Command2_Click has checked the fields.
void frm报修回访::recordVisit(Verdict verdict) {
    VisitToWrite visit;
    visit.number = Picture1->Text8[0]->text();
    visit.time = app::RecognizeDateTime(Text2_2->text()).value_or(QDateTime());
    visit.visitor = Combo1->currentText();
    // For the two fixed methods the button's caption itself is the stored value, so rewording a
    // caption changes what new visits record.
    visit.method = Option1[2]->isChecked() ? Text1->text()
                                           : (Option1[1]->isChecked() ? Option1[1]->text() : Option1[0]->text());
    visit.verdict = verdict;
    visit.reason = Text10->text();
    visit.answers = questionnaire_->Answers();
    visit.deptCode = app::Login().CurrentDeptCode;
    visit.deptName = app::Login().CurrentDeptName;
    // The area codes travel as one text: "01" and "02" become "01,02".
    visit.userAreas = ManagedAreas_.join(QLatin1Char(','));
    VisitWritten written;
    {
        // The inner block ends the wait cursor before a message box can open.
        const platform::WaitCursor wait;
        written = WriteVisit(visit);
    }
    // Returns ahead of markSaved and the hiding below, so the entry still counts as unsaved and
    // keeps its answers.
    if (written.outcome == VisitOutcome::OrderGone) {
        // Nothing was written; the panels stay for another try.
        app::Inform(QStringLiteral("生成返修单出错,请重新生成！"));
        return;
    }
    // The entry is done with, stored or not: what follows asks nothing of it.
    entry_.markSaved();
    switch (written.outcome) {
    // Handled above already; the case is here so that the switch names the outcome.
    case VisitOutcome::OrderGone: return;
    case VisitOutcome::Taken: app::Inform(VisitNotWaitingMessage(visit.number)); break;
    case VisitOutcome::Failed: app::ShowSystemError(written.error); break;
    case VisitOutcome::Written: {
        // Found by the visit's number, as the current row need not be this order. Row 0 is the
        // header, so only a positive result is removed.
        const int row = FindVisitRow(*MSFlexGrid1, visit.number);
        if (row > 0) {
            RemoveListRow(*MSFlexGrid1, row);
            // The removal leaves another row current, so the click handler is run for it as if the
            // user had picked it.
            MSFlexGrid1_Click();
        }
        break;
    }
    }
    // Reached after a stored, taken or failed visit alike; the order's sheet closes together with
    // the entry and the verdict.
    Picture2->hide();
    Picture1->hide();
    Picture6->hide();
}

}  // namespace repair
