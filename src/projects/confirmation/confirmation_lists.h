#pragma once
// What the confirmation window reads outside its controls: the offices by
// code, the four lists of approved projects by confirmation state and the
// default agreement text of a new sheet.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace projects {

struct OfficeName {
    QString name;  // Gyd_name
    QString code;  // GYD_DH
};

// Every office, ended ones too, by code.
db::Result<QList<OfficeName>> ReadOfficeNames();

// One project of a confirmation list, every value as text ("" for Null).
struct ConfirmationListEntry {
    QString 立项编号, 工程名称, 对应管理处, 对应部门, 工程类别, ID, 工程地址, 工程期限, 申报日期, 急修项目;
};

}  // namespace projects
// Texts only: a growing list may move entries as bytes.
Q_DECLARE_TYPEINFO(projects::ConfirmationListEntry, Q_RELOCATABLE_TYPE);
namespace projects {

enum class ConfirmationList { Awaiting, Confirming, Confirmed, NotConfirmed };

// The projects of a filled list, entry i on data row i + 1. The grid keeps
// their texts; this keeps only the two codes the grid does not show, so a
// long list is not held twice.
class ConfirmationEntries {
public:
    qsizetype size() const { return codes_.size(); }
    ConfirmationListEntry at(qsizetype i) const;

private:
    friend db::Result<int> FillConfirmationList(platform::FlexGrid& grid, ConfirmationList list,
                                                const QString& category, const QList<OfficeName>& offices,
                                                ConfirmationEntries& entries);
    struct Codes {
        QString office;      // 对应管理处
        QString department;  // 对应部门
    };
    const platform::FlexGrid* grid_ = nullptr;
    QList<Codes> codes_;
};

struct ConfirmationLists {
    ConfirmationEntries AwaitingProjects;
    ConfirmationEntries ConfirmingProjects;
    ConfirmationEntries ConfirmedProjects;
    ConfirmationEntries NotConfirmedProjects;
};

// The query of one list for the projects of `category`, in the list's order.
db::Statement ConfirmationListStatement(ConfirmationList list, const QString& category);

// The name of the office `code` (exact), "" when none has it.
const QString& OfficeNameOf(const QList<OfficeName>& offices, const QString& code);

// Fills the grid of `list` with the projects of `category`: row number,
// office name, the project's texts, the list's action words in their
// colours, even rows banded, the ID in the hidden last column; the text
// columns widen to their longest text. `entries` gets the projects written,
// one per data row, also when the read failed part way; it reads them from
// `grid`, which must outlive it and keep its rows.
db::Result<int> FillConfirmationList(platform::FlexGrid& grid, ConfirmationList list, const QString& category,
                                     const QList<OfficeName>& offices, ConfirmationEntries& entries);

// What a panel keeps of the sheet it shows: the project, and the number of
// its sheet ("" while it has none).
struct SheetKey {
    QString project;  // 立项编号
    QString sheet;    // the sheet's 编号
};

// Whether the project `number` has a confirmation sheet.
db::Result<bool> ProjectHasSheet(const QString& number);

// The file of the default agreement text, beside the program.
inline const QString kAgreementFile = QStringLiteral("工程确认单约定.txt");

// The fields of a file of comma-separated fields: a field ends at a comma or
// a line end, blanks around it are dropped, double quotes around it removed.
QStringList ReadFields(const QString& text);

// The default agreement: each field of the agreement file on a line of its
// own; "" when the file is missing.
QString ReadDefaultAgreement();

}  // namespace projects
