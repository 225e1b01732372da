#pragma once
// Reading and writing confirmation sheets and their funding lines. A sheet
// and its lines are written together or not at all.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/query.h"
#include "db/result.h"
#include "projects/confirmation/funding_lines.h"

namespace projects {

// The boxes of the sheet panel that a save writes; a blank box is stored as
// an empty text, the budget as its number.
struct SheetTexts {
    QString 出资方, 施工队伍, 材料选用, 人工费, 约定, 预算;

    bool operator==(const SheetTexts&) const = default;
};

struct SheetRecord {
    QString 编号;
    SheetTexts texts;  // 预算 as "0.00"

    bool operator==(const SheetRecord&) const = default;
};

// The sheet of the project `projectNo`, if it has one.
db::Result<std::optional<SheetRecord>> SheetOfProject(const QString& projectNo);

// A sheet with its lines as stored: what a panel opened on it issues.
struct StoredSheet {
    SheetRecord record;
    FundingLines lines;

    bool operator==(const StoredSheet&) const = default;
};
// The sheet of the project `projectNo` with its lines, if it has one.
db::Result<std::optional<StoredSheet>> ReadStoredSheet(const QString& projectNo);
// Whether the sheet of `projectNo` is still as `read` holds it: false when
// another user saved (or removed) it since.
db::Result<bool> SheetUnchanged(const QString& projectNo, const StoredSheet& read);

// Creates the sheet of `projectNo` with its lines, numbered with the clock's
// year and the next serial over all sheets of all years; a number found taken
// steps on. Its number.
// The number of the new sheet, or, when another user gave the project its
// sheet meanwhile, that sheet's number with `existed` set and nothing written.
struct InsertedSheet {
    QString number;
    bool existed = false;
};
db::Result<InsertedSheet> InsertSheet(const QString& projectNo, const SheetTexts& texts, const FundingLines& lines);

// Rewrites the sheet `number` and its lines while its project is neither
// issued nor revoked; nothing is written when the sheet is gone (Gone) or its
// project was issued or revoked meanwhile (Taken).
enum class SheetSave { Saved, Gone, Taken };
db::Result<SheetSave> UpdateSheet(const QString& number, const SheetTexts& texts, const FundingLines& lines);

// The lines of the sheet `number` as the grid shows them (edit marks 0).
db::Result<FundingLines> LinesOfSheet(const QString& number);
// The same as the query and the line of each of its records.
db::Statement LinesOfSheetStatement(const QString& number);
FundingLine FundingLineOf(const db::Rows& record);

// Removes a saved line at once.
db::Status DeleteLine(const QString& id);

// A channel of the pick list with the account it has for the project's
// department and category ("" when none).
struct ChannelChoice {
    QString channel;
    QString account;
};
db::Result<QList<ChannelChoice>> ChannelChoices(const QString& department, const QString& category);

// The issued sheet of a project as the processing panel shows it.
struct IssuedSheet {
    QString 立项编号, 工程名称, 工程地址, 编号, 出资方, 预算, 确认单生成日期;
};
db::Result<std::optional<IssuedSheet>> IssuedSheetOf(const QString& projectNo);

}  // namespace projects
