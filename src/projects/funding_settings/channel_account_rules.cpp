/*
 * Turns the rows of the channel and account settings into the statements that would save them,
 * without running any. Each complete row yields one statement along with its row index and whether
 * it is an update. An incomplete row cancels the whole plan, so the caller gets either all writes
 * or the row to point at.
 */
#include "projects/funding_settings/channel_account_rules.h"

#include "app/account_picker_rules.h"

namespace projects {

namespace {

// A code without a name keeps an empty name, not a Null one.
app::FinanceAccount Stored(app::FinanceAccount account) {
    if (account.name.isNull())
        account.name = QStringLiteral("");
    return account;
}

}  // namespace

QString StoredAccountText(const QVariant& code, const QVariant& name) {
    return app::AccountText(code.toString(), name.toString()).trimmed();
}

// Compares with the first row only: accounts A, A, B, A give 2. Fewer than two rows give -1.
int FirstDifferentAccount(const QList<ChannelAccountRow>& rows) {
    for (int i = 1; i < rows.size(); ++i)
        if (rows[i].account != rows[0].account)
            return i;
    return -1;
}

ChannelAccountSave PlanChannelAccountSave(const QList<ChannelAccountRow>& rows, const QString& departmentCode,
                                          const QString& category) {
    ChannelAccountSave plan;
    for (int i = 0; i < rows.size(); ++i) {
        const ChannelAccountRow& row = rows[i];
        if (row.channel.isEmpty() || row.account.isEmpty()) {
            // The last row is the entry row: left empty, it is no setting;
            // begun, it is refused like any other row.
            if (i == rows.size() - 1 && row.id == 0 && row.channel.isEmpty() && row.freeze.isEmpty())
                continue;
            // Drops what earlier rows had planned: with rows 0 and 1 complete and row 2 lacking
            // its account, the plan has no writes and `incompleteRow` is 2.
            plan.writes.clear();
            plan.incompleteRow = i;
            return plan;
        }
        const app::FinanceAccount account = Stored(app::SplitAccountText(row.account));
        // No funds-freeze account is stored as Null code and name.
        const bool hasFreeze = !row.freeze.isEmpty();
        const app::FinanceAccount freeze = Stored(app::SplitAccountText(row.freeze));
        // A null of text type, as Stored turns a missing name into an empty text, which would not
        // be stored as Null.
        const QVariant null(QMetaType::fromType<QString>());
        const QVariant freezeCode = hasFreeze ? QVariant(freeze.code) : null;
        const QVariant freezeName = hasFreeze ? QVariant(freeze.name) : null;
        // An ID of 0 means the row is not saved yet. The UPDATE leaves department and category as
        // they are; only a new row takes them from the arguments.
        if (row.id != 0) {
            plan.writes.append({{QStringLiteral("UPDATE 零星工程资金与科目关系设置 SET 资金渠道 = ?, 对应科目 = ?,"
                                                " 对应科目名称 = ?, 预算科目 = ?, 预算科目名称 = ? WHERE ID = ?"),
                                 {row.channel, account.code, account.name, freezeCode, freezeName, row.id}},
                                i,
                                true});
        } else {
            // The category is bound last, after the freeze account, as in the column list.
            plan.writes.append(
                {{QStringLiteral("INSERT INTO 零星工程资金与科目关系设置 (对应部门, 资金渠道, 对应科目, 对应科目名称,"
                                 " 预算科目, 预算科目名称, 工程类别) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {departmentCode, row.channel, account.code, account.name, freezeCode, freezeName, category}},
                 i,
                 false});
        }
    }
    return plan;
}

}  // namespace projects
