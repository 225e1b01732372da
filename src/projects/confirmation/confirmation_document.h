#pragma once
// The confirmation sheet as a Word document: the template's placeholders
// filled with the sheet's texts, protected read-only, saved as a copy.
#include <QList>
#include <QPair>
#include <QString>

namespace projects {

// One funding line as the sheet's funding grid shows it.
struct FundingLineText {
    QString channel;
    QString ratio;  // empty for a fixed amount
    QString amount;
};

// The funding lines as one text: "A  出资比例 60% 计出资额 6000.00元；B  出资额 4000.00元".
QString FundingLinesText(const QList<FundingLineText>& lines);

// The password that keeps issued sheets read-only, from the settings; empty
// when they name none.
QString ConfirmationSheetPassword();

// Fills "{key}" with its value for each pair, in order, in the document
// `source`, protects it read-only behind `password` (without one when empty)
// and saves it as `target`, which may be `source` itself. False, with the
// reason in `refusal` (naming the file and what is wrong), when nothing was
// written: a damaged or unusable source is refused whole.
bool FillConfirmationDocument(const QString& source, const QString& target,
                              const QList<QPair<QString, QString>>& values, const QString& password,
                              QString* refusal = nullptr);

}  // namespace projects
