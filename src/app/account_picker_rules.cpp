/*
 * Turns accounts into tree keys and texts, and settings into the SQL that lists the accounts.
 * Nothing here runs a query or keeps state: the caller executes the statement and searches the
 * tree. The preselection builds its text with AccountText, so it can match a node only if the node
 * was labelled the same way.
 */
#include "app/account_picker_rules.h"

#include <QStringList>

namespace app {

QString AccountNodeKey(const QString& code) { return code + QStringLiteral(" K"); }

QString AccountText(const QString& code, const QString& name) { return code + QLatin1Char(' ') + name; }

// "1001 现金 备用" gives code "1001" and name "现金 备用". Without a blank the whole text is the code and
// the name is empty.
FinanceAccount SplitAccountText(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

// Conditions and arguments grow side by side: each "?" added must have its value appended in the
// same order.
db::Statement AccountListStatement(const AccountListSettings& s, const QDateTime& now) {
    QString sql = QStringLiteral("SELECT 财务科目.科目代号, 财务科目.科目名称, 财务科目.上级科目代号 FROM 财务科目");
    QStringList where;
    QVariantList args;
    const bool apportionment = s.sheetKind == QStringLiteral("分摊单");
    if (s.accountKind == QStringLiteral("预算")) {
        if (apportionment) {
            where << QStringLiteral("财务科目.预算 = 1");
        } else {
            sql += QStringLiteral(
                " INNER JOIN 预算体系明细表 ON 财务科目.科目代号 = 预算体系明细表.明细科目代号"
                " INNER JOIN 预算体系索引 ON 预算体系明细表.体系ID = 预算体系索引.ID"
                " INNER JOIN 职能部门new ON 职能部门new.职能部门类别代号 = 预算体系索引.部门类别代号");
            where << QStringLiteral("职能部门new.职能部门编号 = ?") << QStringLiteral("预算体系索引.起始日期 <= ?")
                  << QStringLiteral("(预算体系索引.终止日期 IS NULL OR 预算体系索引.终止日期 > ?)");
            // One value for each of the three marks above. A budget system starting exactly at
            // `now` is included, one ending exactly then is not.
            args << s.deptCode << now << now;
        }
    } else if (s.accountKind == QStringLiteral("非预算")) {
        where << QStringLiteral("财务科目.非预算 = 1");
    } else if (s.accountKind == QStringLiteral("其他")) {
        where << QStringLiteral("财务科目.其他 = 1");
    }
    // Qualified: the budget tables have an end date of their own.
    where << QStringLiteral("财务科目.终止日期 IS NULL");
    if (!s.expenseCategory.isEmpty()) {
        where << QStringLiteral("财务科目.费用类别 = ?");
        args << s.expenseCategory;
    }
    // The end-date condition is added in every case, so WHERE is never left without one.
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
           QStringLiteral(" ORDER BY 财务科目.科目代号");
    return {sql, args};
}

std::optional<Preselection> PreselectionFor(const QString& mode, const FinanceAccount& preset) {
    const QString text = AccountText(preset.code, preset.name);
    if (mode == kAccountModeMaterialPrice) {
        // A preset with only a name still counts here; the modes below insist on a code.
        if (preset.code.isEmpty() && preset.name.isEmpty())
            return std::nullopt;
        return Preselection{text, true};
    }
    if (mode == kAccountModeFundingChannel || mode == kAccountModeProjectTransaction) {
        if (preset.code.isEmpty())
            return std::nullopt;
        return Preselection{text, false};
    }
    // No emptiness test in this mode: an empty account yields a text of one blank.
    if (mode == kAccountModeMinorProject)
        return Preselection{text, false};
    return std::nullopt;
}

}  // namespace app
