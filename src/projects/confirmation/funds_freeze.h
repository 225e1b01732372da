#pragma once
// Freezing a project's funding against its department's budget when its
// confirmation sheet is issued: each funding line whose channel has both a
// funds-freeze and a reimbursement account for the department and category
// is checked against the balance of its freeze account and written as a
// transfer voucher (debit on the freeze account, credit on the
// reimbursement account). Amounts are hundredths.
#include <QDate>
#include <QList>
#include <QString>

#include "db/result.h"

namespace projects {

// The project and sheet being issued.
struct FreezeProject {
    QString number;      // 立项编号
    QString department;  // 对应部门
    QString category;    // 工程类别
    QString sheetNo;     // the confirmation sheet's 编号
    QString budgetText;  // the sheet's budget as shown, "0.00"
    QString name;        // 工程名称
    QString staffName;   // who issues it
};

struct FreezeLine {
    QString channel;
    qint64 amount = 0;
    QString freezeAccount, freezeAccountName;  // 预算科目
    QString claimAccount, claimAccountName;    // 对应科目
};

// The sheet's lines whose channel has both accounts for the department and
// category, by line.
db::Result<QList<FreezeLine>> ReadFreezeLines(const QString& sheetNo, const QString& department,
                                              const QString& category);

// The department's approved and reviewed plan of `year`; empty when none.
db::Result<QString> ReadBudgetPlan(const QString& department, int year);

// What is left of `account` in `plan` for `department` from the start of
// today's year to the end of today's month: the plan's months with approved
// adjustments, against the claims, personnel costs and vouchers of the period.
db::Result<qint64> BudgetBalance(const QString& plan, const QString& account, const QString& department,
                                 const QDate& today);

// The lines to freeze, or why the sheet cannot be issued (a message for the
// user). Lines on one freeze account are checked together against it.
struct FreezeCheck {
    QString refusal;
    QList<FreezeLine> lines;
};
db::Result<FreezeCheck> CheckFreeze(const FreezeProject& project, const QDate& today);

// The transfer voucher numbered "ZD-" and a serial shared by every module's
// income vouchers, claimed by its insert.
struct TransferVoucher {
    qint64 id = 0;
    QString number;
};
db::Result<TransferVoucher> ClaimTransferVoucher(const QString& department, const QString& summary,
                                                 const QString& staffName, const QDate& today);

// Writes the voucher with a debit and a credit row per line and keeps the
// budget and the voucher number on the project; without lines only the
// budget. Joins the caller's transaction. The voucher's number, or empty.
db::Result<QString> WriteFreeze(const FreezeProject& project, const QList<FreezeLine>& lines, const QDate& today);

}  // namespace projects
