#pragma once
// The visit questionnaire in its grid (MSFlexGrid2): one row per option of a
// question, one row for a question without options (a free answer). Which
// rows are free answers, which option is chosen and whether an opinion was
// typed are kept here beside the grid, never read back from what it shows.
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVector>

#include "db/result.h"
#include "repair/visits/visit_rules.h"

namespace platform {
class FlexGrid;
}

namespace repair {

enum QuestionnaireColumn {
    kQuestionNo = 0,
    kQuestionText = 1,
    kQuestionAnswer = 2,
    kQuestionOpinion = 3,
    kQuestionGuide = 4
};

// One record of the questionnaire's query: a question with one of its options.
struct QuestionOption {
    qint64 id = 0;
    QString question;
    QString guide;
    QVariant option;  // Null: a question without options
};

class VisitQuestionnaire {
public:
    explicit VisitQuestionnaire(platform::FlexGrid* grid);

    // Headers of the five columns, centred.
    void SetUpHeader();
    // Reads the questions and their options and fills the grid.
    db::Status Load();
    void Fill(const QList<QuestionOption>& records);
    // Every option unchosen, every free answer and opinion back to empty.
    void Reset();

    bool isFree(int row) const;
    bool isChosen(int row) const;
    // The first and last grid row of the question of `row`.
    int firstRow(int row) const;
    int lastRow(int row) const;

    // Marks `row` chosen and the question's other options unchosen.
    void Choose(int row);
    void SetFreeAnswer(int row, const QString& text);
    // The opinion of the question of `row`, written into all its rows.
    void SetOpinion(int row, const QString& text);
    bool opinionTyped(int row) const;

    // The rows to write: the chosen option of each question that has one,
    // and every free answer; an untouched opinion as "".
    QList<VisitAnswerRow> Answers() const;

    static QPixmap UnchosenMarker();
    static QPixmap ChosenMarker();

private:
    struct Row {
        bool free = false;
        bool chosen = false;
        bool opinionTyped = false;  // kept on every row of the question
        QString option;
        QString question;
    };
    const Row* at(int row) const;
    void showMarker(int row);
    void showPlaceholder(int row);

    platform::FlexGrid* grid_;
    QVector<Row> rows_;  // by grid row; [0] is the header
};

}  // namespace repair
