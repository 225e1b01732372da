#pragma once
// Rules of the finance-account picker: node keys and texts, the statement that
// lists the accounts, and what the picker looks for when it is shown.
#include <QDateTime>
#include <QString>
#include <optional>

#include "db/query.h"

namespace app {

// The picker's modes, named by the caller.
inline const QString kAccountModeMaterialPrice = QStringLiteral("有偿服务材料毛利");
inline const QString kAccountModeFundingChannel = QStringLiteral("资金渠道设置");
inline const QString kAccountModeProjectTransaction = QStringLiteral("工程事务处理");
inline const QString kAccountModeMinorProject = QStringLiteral("零星工程立项");

// The key of an account's node: the code followed by " K".
QString AccountNodeKey(const QString& code);
// An account as the tree shows it and the callers keep it: code, one blank, name.
QString AccountText(const QString& code, const QString& name);

struct FinanceAccount {
    QString code;
    QString name;
    bool operator==(const FinanceAccount&) const = default;
};
// The reverse of AccountText: the code is the text before the first blank and
// the name everything after it, blanks of its own included.
FinanceAccount SplitAccountText(const QString& text);

// The account-list settings, read once when the picker loads.
struct AccountListSettings {
    QString sheetKind;        // "分摊单" for an apportionment sheet, or anything else
    QString accountKind;      // "预算", "非预算", "其他", or anything else for every kind
    QString expenseCategory;  // empty for every category
    QString deptCode;         // kind "预算": the department whose budget systems count
};

// Code, name and parent code of the accounts in force that the settings
// select, in code order. Kind "预算" outside an apportionment sheet lists the
// accounts of the budget systems of the department's category in force at `now`.
db::Statement AccountListStatement(const AccountListSettings& settings, const QDateTime& now);

struct Preselection {
    QString text;            // the node text to select
    bool fillBoxes = false;  // fill the code and name boxes as a click on the node does
};
// What the picker selects when shown in `mode` for the account the caller
// holds: in material prices its node, the boxes filled from it; in the modes
// that show the preset in the boxes its node only. Nothing for other modes, no
// account held or (except in 零星工程立项) an empty code.
std::optional<Preselection> PreselectionFor(const QString& mode, const FinanceAccount& preset);

}  // namespace app
