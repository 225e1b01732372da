/*
 * Keeps the questionnaire's state beside the grid that shows it. Load reads one record per option,
 * and Fill turns the records into grid rows with a parallel entry in rows_ at the same index. The
 * row data of a grid row holds the first row of its question; firstRow and lastRow use it to find
 * the rows that Choose and SetOpinion must change together. Answers finally collects the rows to
 * store. SetUpHeader comes before the first fill, as it sets the columns.
 */
#include "repair/visits/questionnaire.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "app/list_fill.h"
#include "db/query.h"
#include "platform/flex_grid.h"

namespace repair {

namespace {

// Bars separate the columns and "<" aligns left. The headings are padded with blanks because a
// column takes its starting width from its heading.
const QString kFormat = QStringLiteral("序|<%1|<%2|<%3|%4")
                            .arg(QStringLiteral("内容").leftJustified(40),
                                 QStringLiteral("选项或回访情况").leftJustified(32),
                                 QStringLiteral("意见建议").leftJustified(61),
                                 QStringLiteral("指导").leftJustified(24));

// Draws a radio button of 12 by 12 pixels. Ring and dot share the centre: 1 + 10/2 and 3 + 6/2 are
// both 6.
QPixmap Marker(bool chosen) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(1, 1, 10, 10);
    if (chosen) {
        painter.setBrush(QColor(0, 0, 192));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(3, 3, 6, 6);
    }
    return p;
}

// The placeholder is drawn in the window's background colour.
QColor PlaceholderColour() { return QApplication::palette().color(QPalette::Window); }

}  // namespace

// The grid is borrowed and must outlive this object.
VisitQuestionnaire::VisitQuestionnaire(platform::FlexGrid* grid) : grid_(grid) {}

QPixmap VisitQuestionnaire::UnchosenMarker() { return Marker(false); }
QPixmap VisitQuestionnaire::ChosenMarker() { return Marker(true); }

void VisitQuestionnaire::SetUpHeader() {
    grid_->setRows(1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setFormatString(kFormat);
    // The guidance is read while asking: the wide opinion column makes room
    // for it where the columns overrun the grid.
    grid_->setColGivingWay(kQuestionOpinion);
    for (int c = 0; c < grid_->cols(); ++c)
        grid_->setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    // One entry for the header, so that an index into rows_ equals the grid row.
    rows_ = QVector<Row>(1);
}

// The outer join returns a question without options once, with a null option. The order by
// question ID keeps the options of a question next to each other, as Fill needs.
db::Status VisitQuestionnaire::Load() {
    QList<QuestionOption> records;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT PG回访内容.ID, PG回访内容.内容, PG回访内容.说明, PG回访内容选项.选项"
                       " FROM PG回访内容 LEFT OUTER JOIN PG回访内容选项 ON PG回访内容.ID = PG回访内容选项.内容ID"
                       " ORDER BY PG回访内容.ID, PG回访内容选项.ID"),
        {}, [&](const db::Rows& r) {
            records.append({r.toInt(0), r.text(1), r.text(2), r.value(3)});
        });
    // Runs after a failed read too, with the records that arrived before it; the caller learns of
    // the failure from the status.
    Fill(records);
    return read;
}

// Question 5 with options A and B, then question 7 without options, give rows 1 to 3 numbered 1,
// 1, 2 with row data 1, 1, 3; row 3 is a free answer.
void VisitQuestionnaire::Fill(const QList<QuestionOption>& records) {
    const bool redraw = grid_->redraw();
    grid_->setRedraw(false);
    grid_->setRows(1);
    rows_ = QVector<Row>(1);
    grid_->setRows(int(records.size()) + 1);
    int number = 0;
    int first = 0;
    qint64 lastId = 0;
    for (int i = 0; i < records.size(); ++i) {
        const QuestionOption& q = records[i];
        const int row = i + 1;
        // The test for i == 0 starts the first question even if its id equals the initial lastId
        // of 0.
        if (i == 0 || q.id != lastId) {
            ++number;
            lastId = q.id;
            first = row;
        }
        Row r;
        r.free = q.option.isNull();
        r.option = q.option.toString();
        r.question = q.question;
        rows_.append(r);
        // The six blanks make room for the marker drawn in the same cell; Answers trims them off
        // again.
        grid_->setRowTexts(row, {QString::number(number), q.question,
                                 r.free ? QString() : QString(6, QLatin1Char(' ')) + r.option, QString(), q.guide});
        grid_->setRowData(row, first);
        showMarker(row);
        showPlaceholder(row);
    }
    // Neighbouring cells with equal text merge, so a question spans its options. The answer column
    // is left out to keep one cell per option.
    grid_->setMergeCells(platform::FlexGrid::MergeMode::Free);
    for (int c : {kQuestionNo, kQuestionText, kQuestionOpinion, kQuestionGuide})
        grid_->setMergeCol(c, true);
    app::WidenToLongestTexts(*grid_, kQuestionText, kQuestionGuide);
    // Puts back the earlier setting instead of true, so a caller that had switched redraw off
    // keeps it off.
    grid_->setRedraw(redraw);
}

void VisitQuestionnaire::Reset() {
    const bool redraw = grid_->redraw();
    grid_->setRedraw(false);
    for (int row = 1; row < rows_.size(); ++row) {
        Row& r = rows_[row];
        r.chosen = false;
        r.opinionTyped = false;
        // Only free answers are emptied; in the other rows this cell holds the option's own text.
        if (r.free)
            grid_->setTextMatrix(row, kQuestionAnswer, QString());
        showMarker(row);
        showPlaceholder(row);
    }
    grid_->setRedraw(redraw);
}

// Gives null for the header and for rows out of range, so the queries below answer false for a row
// such as -1.
const VisitQuestionnaire::Row* VisitQuestionnaire::at(int row) const {
    return row >= 1 && row < rows_.size() ? &rows_[row] : nullptr;
}

bool VisitQuestionnaire::isFree(int row) const { return at(row) && at(row)->free; }
bool VisitQuestionnaire::isChosen(int row) const { return at(row) && at(row)->chosen; }
bool VisitQuestionnaire::opinionTyped(int row) const { return at(row) && at(row)->opinionTyped; }

// Has no range check of its own; Choose and SetOpinion test the row with at() first.
int VisitQuestionnaire::firstRow(int row) const { return grid_->rowData(row).toInt(); }

int VisitQuestionnaire::lastRow(int row) const {
    const int first = firstRow(row);
    int last = first;
    // With row data 1, 1, 3, row 1 gives 2: the row after it belongs to another question.
    while (last + 1 < grid_->rows() && grid_->rowData(last + 1).toInt() == first)
        ++last;
    return last;
}

void VisitQuestionnaire::showMarker(int row) {
    const Row& r = rows_[row];
    grid_->setCellPicture(row, kQuestionAnswer, r.free ? QPixmap() : (r.chosen ? ChosenMarker() : UnchosenMarker()));
}

void VisitQuestionnaire::showPlaceholder(int row) {
    // The same text on the question's rows lets them merge into one cell.
    grid_->setTextMatrix(row, kQuestionOpinion, rows_[row].question + QStringLiteral("的意见和建议"));
    grid_->setCellForeColor(row, kQuestionOpinion, PlaceholderColour());
}

// Choosing an option again leaves it chosen; Reset is what clears a question.
void VisitQuestionnaire::Choose(int row) {
    if (!at(row) || isFree(row))
        return;
    const bool redraw = grid_->redraw();
    grid_->setRedraw(false);
    for (int r = firstRow(row); r <= lastRow(row); ++r) {
        rows_[r].chosen = r == row;
        showMarker(r);
    }
    grid_->setRedraw(redraw);
}

void VisitQuestionnaire::SetFreeAnswer(int row, const QString& text) {
    if (!isFree(row))
        return;
    grid_->setTextMatrix(row, kQuestionAnswer, text);
    app::WidenToLongestTexts(*grid_, kQuestionAnswer, kQuestionAnswer);
}

void VisitQuestionnaire::SetOpinion(int row, const QString& text) {
    if (!at(row))
        return;
    // Written to the whole question, so the cells stay merged and Answers finds the opinion on
    // whichever option is chosen. An empty text counts as typed too.
    for (int r = firstRow(row); r <= lastRow(row); ++r) {
        rows_[r].opinionTyped = true;
        grid_->setTextMatrix(r, kQuestionOpinion, text);
        grid_->setCellForeColor(r, kQuestionOpinion, QColor());
    }
    app::WidenToLongestTexts(*grid_, kQuestionOpinion, kQuestionOpinion);
}

QList<VisitAnswerRow> VisitQuestionnaire::Answers() const {
    QList<VisitAnswerRow> answers;
    for (int row = 1; row < rows_.size(); ++row) {
        const Row& r = rows_[row];
        // A question with options but no choice yields no row, while a free answer is returned
        // even when empty.
        if (!r.free && !r.chosen)
            continue;
        const QString opinion = r.opinionTyped ? grid_->textMatrix(row, kQuestionOpinion) : QString();
        answers.append(
            {r.question,
             r.free ? grid_->textMatrix(row, kQuestionAnswer) : grid_->textMatrix(row, kQuestionAnswer).trimmed(),
             opinion});
    }
    return answers;
}

}  // namespace repair
