/*
 * Carries the project transactions window's reads and saves to the database: confirmed projects,
 * contracts, payment plans, payments and ledger rows. Boxes and cells arrive as text; amounts are
 * turned into whole hundredths for checking and written back as "0.00" text, while dates and
 * optional texts become Null where a column expects it. New contracts and payment claims take
 * their number from StepSerial and db::ClaimCode inside a transaction, and a return before the
 * commit abandons everything done so far. Saves that touch existing rows treat "no row changed" as
 * a row removed meanwhile and answer with a message for the user.
 */
#include "projects/transactions/transaction_store.h"

#include <limits>

#include "app/conversions.h"
#include "app/globals.h"
#include "db/claim.h"
#include "db/transaction.h"
#include "platform/clock.h"

namespace projects {

namespace {

// ConfirmedProjectOf reads these columns by position, so the order here and the indexes there must
// change together. The text ends inside its WHERE clause, which lets ConfirmedProjectsStatement
// append " AND ..." directly. Budgets are summed per project in the subquery before the join, so a
// project with three confirmation sheets still gives one row; a project with none keeps its row
// with a Null 预算.
const QString kProjectColumns = QStringLiteral(
    "SELECT 零星工程立项记录.ID, 立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限, 工程介绍,"
    " 业委会要求, 施工合同编号, 签合同, YS.预算, 对应科目, 银行账号, 急修项目, 申报人, 开工日期, 申报日期, 确认日期,"
    " 进度, 施工单位, 处理部门, 开户银行"
    " FROM 零星工程立项记录 LEFT JOIN (SELECT 工程编号, SUM(预算) AS 预算 FROM 零星工程确认单 GROUP BY 工程编号) AS YS"
    " ON 零星工程立项记录.立项编号 = YS.工程编号"
    " WHERE 审批日期 IS NOT NULL AND 审批通过 = 1 AND 确认日期 IS NOT NULL AND 确认 = 1");

// An empty text stored as such, not as Null.
QVariant NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// A stored amount in hundredths, read whole: the embedded database gives the
// largest amount back as 1e16, one digit longer than a column holds.
qint64 StoredCents(const QVariant& stored) {
    // Going through the two-decimal text gives a wide integer that is range-checked before it is
    // narrowed: 1e16 becomes 10^18 hundredths, which still fits below the qint64 limit of about
    // 9.22 × 10^18. A value that can't be read, or lies beyond that limit, comes back as 0.
    const std::optional<app::WideScaled> cents = app::ReadWideScaled(app::FormatFixed(stored, 2), 2);
    return cents && *cents <= std::numeric_limits<qint64>::max() && *cents >= std::numeric_limits<qint64>::min()
               ? qint64(*cents)
               : 0;
}

// The result is pasted into statement texts, since a table name can't be a bound parameter; it
// therefore has to stay one of these fixed names. Pair it with OwnerColumn using the same flag, as
// the two plan tables name their owner differently.
QString PlanTable(bool contract) {
    return contract ? QStringLiteral("合同付款计划表") : QStringLiteral("零星工程付款计划表");
}
// The column by which a plan row points to its owner: a contract number in one table, a project
// number in the other.
QString OwnerColumn(bool contract) { return contract ? QStringLiteral("合同编号") : QStringLiteral("工程编号"); }

// What the user is told when a save finds the contract gone.
QString ContractGone(const QString& number, const QString& unsaved) {
    // `unsaved` is the closing clause that says what was not stored, so one wording serves
    // different saves.
    return QStringLiteral("合同") + number + QStringLiteral("已不存在，") + unsaved;
}

// The serial a claim in `table` tries: the one after its largest 流水号 at
// first, the next one after a refused number.
db::Status StepSerial(const QString& table, const QVariant& refused, qint64& serial) {
    // A valid `refused` means an earlier try met a number already in use. The serial is then only
    // counted on, without asking the table again, so the caller must keep the same variable
    // through all tries.
    if (refused.isValid()) {
        ++serial;
        return {};
    }
    // max() gives one row holding Null when the table is empty, which starts the numbering at 1.
    // With a largest serial of 41 the first try is 42, and after a refusal 43.
    const db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(流水号) FROM ") + table);
    if (!max)
        return max.error();
    serial = max->isNull() ? 1 : max->toLongLong() + 1;
    return {};
}

// What is left of the contract plan row `id` after its valid payments, in
// hundredths; nothing when the row is gone. The row is written first, so that
// on SQL Server other users' payments on it wait for this transaction and the
// payments read here are all there are.
db::Result<std::optional<qint64>> HeldPlanBalance(qint64 id) {
    // Setting the column to itself changes no value; what counts is the write on the row and the
    // number of rows reached, which tells whether the plan row still exists. It has to run inside
    // the caller's transaction, before the payments are summed.
    const db::Result<int> held = db::execute(QStringLiteral("UPDATE 合同付款计划表 SET 余额 = 余额 WHERE ID = ?"),
                                             {id});
    if (!held)
        return held.error();
    if (*held == 0)
        return std::optional<qint64>();
    // The balance is worked out afresh from the payments instead of being taken from the stored
    // 余额. A payment whose 作废 is Null counts as valid. A plan of 1000.00 with valid payments of
    // 300.00 and 200.00 gives 100000 - 50000 = 50000.
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral("SELECT 付款金额, (SELECT SUM(合同付款记录.付款金额) FROM 合同付款记录"
                       " WHERE 合同付款记录.合同付款计划ID = ? AND coalesce(合同付款记录.作废, 0) = 0)"
                       " FROM 合同付款计划表 WHERE ID = ?"),
        {id, id});
    if (!r)
        return r.error();
    if (r->empty())
        return std::optional<qint64>();
    return std::optional<qint64>(StoredCents(r->value(0)) - StoredCents(r->value(1)));
}

// A Null flag reads as 0; a set one as "True" or "False", Null as "".
QString FlagText(const QVariant& v) {
    // Null has to be caught first, because toInt() would turn it into 0 and it would show as
    // "False".
    if (v.isNull())
        return QString();
    return v.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

// Counterpart of ContractGone for projects, kept outside the unnamed namespace so that other code
// can build the same message.
QString ProjectGone(const QString& number, const QString& unsaved) {
    return QStringLiteral("工程项目") + number + QStringLiteral("已不存在，") + unsaved;
}

// `office` is bound as a parameter, but `orderClause` goes into the statement as it stands, so it
// must be made of fixed column names, as SortClause makes it. An empty office leaves the list
// unrestricted. The clause is used only when `sorted` is true; otherwise the latest confirmations
// come first.
db::Statement ConfirmedProjectsStatement(const QString& office, const QString& orderClause, bool sorted) {
    db::Statement s{kProjectColumns, {}};
    if (!office.isEmpty()) {
        s.sql += QStringLiteral(" AND 对应管理处 = ?");
        s.args << office;
    }
    s.sql += sorted ? orderClause : QStringLiteral(" ORDER BY 确认日期 DESC");
    return s;
}

// Expects a row of ConfirmedProjectsStatement. The indexes follow kProjectColumns, so a column
// inserted in the middle there shifts everything after it here; adding new ones at the end of the
// select list avoids that.
ConfirmedProject ConfirmedProjectOf(const db::Rows& r) {
    ConfirmedProject p;
    p.ID = r.text(0);
    p.立项编号 = r.text(1);
    p.工程名称 = r.text(2);
    p.工程地址 = r.text(3);
    p.工程类别 = r.text(4);
    p.对应管理处 = r.text(5);
    p.对应部门 = r.text(6);
    p.工程期限 = r.text(7);
    p.工程介绍 = r.text(8);
    p.业委会要求 = r.text(9);
    p.施工合同编号 = r.text(10);
    p.签合同 = FlagText(r.value(11));
    // The summed budget comes from a joined subquery and is brought to two decimals here, the form
    // the other amounts of this window are shown in.
    p.预算 = app::FormatFixed(r.value(12), 2);
    p.对应科目 = r.text(13);
    p.银行账号 = r.text(14);
    p.急修项目 = r.text(15);
    p.申报人 = r.text(16);
    p.开工日期 = app::DateText(r.value(17));
    p.申报日期 = app::DateText(r.value(18));
    p.确认日期 = app::DateText(r.value(19));
    p.进度 = r.text(20);
    p.施工单位 = r.text(21);
    p.处理部门 = r.text(22);
    p.开户银行 = r.text(23);
    return p;
}

// Only the types of the category 付款合同 are read, in whatever order the database returns them. If
// reading fails midway, the rows gathered so far are dropped and the error is returned.
db::Result<QList<ContractType>> ReadContractTypes() {
    QList<ContractType> types;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 合同类型, 合同类型编号, 字 FROM 合同类型 WHERE 合同类别 = ?"),
        {QStringLiteral("付款合同")}, [&](const db::Rows& r) {
            types.append({r.text(0), r.text(1), r.text(2)});
        });
    if (!read)
        return read.error();
    return types;
}

// Has three outcomes to tell apart: a database error, an empty optional when no contract has this
// number, and the contract. The left join keeps a contract whose department code has no match in
// the department table.
db::Result<std::optional<Contract>> ReadContract(const QString& number) {
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral("SELECT 合同信息.合同编号, 合同信息.合同类型, 合同信息.合同名称, 合同信息.合同签订日期,"
                       " 合同信息.合同生效日期, 合同信息.主要条款, 合同信息.签约人, 合同信息.对方签约人,"
                       " 合同信息.对应部门, 职能部门new.职能部门名称, 合同信息.合同金额"
                       " FROM 合同信息 LEFT JOIN 职能部门new ON 合同信息.对应部门 = 职能部门new.职能部门编号"
                       " WHERE 合同信息.合同编号 = ?"),
        {number});
    if (!r)
        return r.error();
    if (r->empty())
        return std::optional<Contract>();
    Contract c;
    c.number = r->text(0);
    c.type = r->text(1);
    c.name = r->text(2);
    c.signedOn = app::DateText(r->value(3));
    c.effectiveOn = app::DateText(r->value(4));
    c.terms = r->text(5);
    c.ownSigner = r->text(6);
    c.otherSigner = r->text(7);
    // Builds the "code, blank, name" form from which CodeOf takes the code again. Trimming removes
    // the blank that would remain when the name or the code is missing: "03" without a name stays
    // "03".
    c.department = (r->text(8) + QLatin1Char(' ') + r->text(9)).trimmed();
    c.amount = app::FormatFixed(r->value(10), 2);
    return std::optional<Contract>(c);
}

// Inserts the contract under a fresh number and enters that number in the project, both or
// neither: the commit comes only after the project row has accepted the contract. Returns the
// number that was finally claimed.
db::Result<QString> SaveNewContract(const NewContract& c) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const QString prefix = ContractPrefix(c.type.letter);
    // Read once, so that the three timestamps and the year of the contract agree even when the
    // save runs across midnight at the turn of the year.
    const QDateTime now = platform::Clock::now();
    // Lives outside the lambda because a second try has to go on from the serial the first one
    // used.
    qint64 serial = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        if (const db::Status stepped = StepSerial(QStringLiteral("合同信息"), refused, serial); !stepped)
            return stepped.error();
        db::CodeRow row;
        row.table = QStringLiteral("合同信息");
        row.codeColumn = QStringLiteral("合同编号");
        row.code = ContractNumber(prefix, serial);
        // Names and values are matched by position, 19 of each; a column added here needs its
        // value at the same place in the list below.
        row.columns = QStringList{
            QStringLiteral("对方单位"),     QStringLiteral("合同类型"),     QStringLiteral("合同名称"),
            QStringLiteral("合同签订日期"), QStringLiteral("合同生效日期"), QStringLiteral("主要条款"),
            QStringLiteral("签约人"),       QStringLiteral("对方签约人"),   QStringLiteral("字"),
            QStringLiteral("对应部门"),     QStringLiteral("合同金额"),     QStringLiteral("CzyDH"),
            QStringLiteral("UpdateDate"),   QStringLiteral("提交日期"),     QStringLiteral("流转结束日期"),
            QStringLiteral("流转通过"),     QStringLiteral("年份"),         QStringLiteral("流水号"),
            QStringLiteral("对应科目")};
        // Amounts are passed as exact decimal text: a typed "1200.5" is read as 120050 hundredths
        // and stored as "1200.50". Department and account are cut down to their codes for the
        // contract, whereas the project row further down receives the account text whole.
        row.values = QVariantList{NotNull(c.form.unit),
                                  c.type.code,
                                  c.form.name,
                                  app::DateOrNull(c.form.signedOn),
                                  app::DateOrNull(c.form.effectiveOn),
                                  app::TextOrNull(c.terms),
                                  c.form.ownSigner,
                                  c.form.otherSigner,
                                  app::TextOrNull(prefix),
                                  CodeOf(c.form.department),
                                  CentsText(LeadingCents(c.form.amount)),
                                  app::Login().CurrentStaffNo,
                                  now,
                                  now,
                                  now,
                                  1,
                                  now.date().year(),
                                  serial,
                                  app::TextOrNull(CodeOf(c.account))};
        return row;
    });
    if (!claimed)
        return claimed.error();
    // The number is taken from the claimed row, not computed again, since earlier tries may have
    // been refused.
    const QString number = claimed->row.code.toString();
    // The test for an empty 施工合同编号, Null or "", decides between two users signing for the same
    // project: the later update finds no row, and the contract inserted above is rolled back with
    // its number. ID and project number must both match as well.
    const db::Result<int> named = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 施工合同编号 = ?, 签合同 = 1, 施工单位 = ?, 进度 = ?, 对应科目 = ?"
                       " WHERE ID = ? AND 立项编号 = ? AND coalesce(施工合同编号, '') = ''"),
        {number, NotNull(c.form.unit), kContractSigned, NotNull(c.account), c.projectId.toLongLong(), c.projectNumber});
    if (!named)
        return named.error();
    if (*named == 0)
        return db::DbError{QStringLiteral("-1"), QStringLiteral("工程项目") + c.projectNumber +
                                                     QStringLiteral("已不存在或已签订合同，合同未保存")};
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return number;
}

// Rewrites only the columns named in the statement; the unit and department held by the form are
// not stored. It runs no checks on the form, so CheckContract belongs before the call. A count of
// 0 rows means the contract has been deleted since it was opened.
db::Status UpdateContract(const QString& number, const ContractForm& f, const QString& terms) {
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 合同信息 SET 合同名称 = ?, 合同签订日期 = ?, 合同生效日期 = ?, 主要条款 = ?, 签约人 = ?,"
                       " 对方签约人 = ?, 合同金额 = ?, CzyDH = ?, UpdateDate = ? WHERE 合同编号 = ?"),
        {f.name, app::DateOrNull(f.signedOn), app::DateOrNull(f.effectiveOn), app::TextOrNull(terms), f.ownSigner,
         f.otherSigner, CentsText(LeadingCents(f.amount)), app::Login().CurrentStaffNo, platform::Clock::now(),
         number});
    if (!changed)
        return changed.error();
    if (*changed == 0)
        return db::DbError{QStringLiteral("-1"), QStringLiteral("合同") + number + QStringLiteral("已不存在")};
    return {};
}

// Goes through the batch call even for a single statement, because each entry carries the message
// to return when its statement changes no row.
db::Status SaveConstructionUnit(const QString& projectNumber, const QString& unit) {
    return db::executeAllChanging({{QStringLiteral("UPDATE 零星工程立项记录 SET 施工单位 = ? WHERE 立项编号 = ?"),
                                    {unit, projectNumber},
                                    ProjectGone(projectNumber, QStringLiteral("施工单位未保存"))}});
}

// `owner` is a contract number or a project number, depending on `contract`. Rows of the same date
// are ordered by ID, so the grid keeps a steady order between reads.
db::Result<QList<PlanRow>> ReadPlan(const QString& owner, bool contract) {
    QList<PlanRow> rows;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 付款日期, 付款金额, 付款条件 FROM %1 WHERE %2 = ?"
                       " ORDER BY 付款日期, ID")
            .arg(PlanTable(contract), OwnerColumn(contract)),
        {owner}, [&](const db::Rows& r) {
            // The order follows the fields of PlanRow (date, condition, amount, id), not that of
            // the select list. The id filled in here is what later makes SavePlan update the row
            // instead of inserting it.
            rows.append({app::DateText(r.value(1)), r.text(3), app::FormatFixed(r.value(2), 2), r.text(0)});
        });
    if (!read)
        return read.error();
    return rows;
}

// Collects every write in one batch and runs it at the end. The plan rows are expected to have
// passed CheckPlan, as unreadable amounts would be written here as 0.00. Plan rows missing from
// `p.rows` are left untouched; removing one is the task of DeletePlanRow.
db::Status SavePlan(const PlanSave& p) {
    const QString unsaved = QStringLiteral("付款计划未保存");
    const QString projectGone = ProjectGone(p.projectNumber, unsaved);
    QList<db::RowWrite> batch;
    // The contract stores the bare account code, the project below the full "code name" text.
    if (p.contract)
        batch.append({QStringLiteral("UPDATE 合同信息 SET 对应科目 = ? WHERE 合同编号 = ?"),
                      {CodeOf(p.account), p.owner},
                      ContractGone(p.owner, unsaved)});
    batch.append({QStringLiteral("UPDATE 零星工程立项记录 SET 对应科目 = ? WHERE 立项编号 = ?"),
                  {NotNull(p.account), p.projectNumber},
                  projectGone});
    const QString table = PlanTable(p.contract);
    for (qsizetype i = 0; i < p.rows.size(); ++i) {
        const PlanRow& row = p.rows.at(i);
        const QString amount = CentsText(LeadingCents(row.amount));
        // Rows are counted from 1 for the user, by their place in `p.rows`: index 0 is reported as
        // 第1行.
        const QString rowGone = QStringLiteral("第%1行付款计划已不存在，").arg(i + 1) + unsaved;
        if (!row.id.isEmpty()) {
            // An edited condition left empty is stored as Null.
            batch.append(
                {QStringLiteral("UPDATE %1 SET 付款日期 = ?, 付款条件 = ?, 付款金额 = ? WHERE ID = ?").arg(table),
                 {app::DateOrNull(row.date), app::TextOrNull(row.condition), amount, row.id.toLongLong()},
                 rowGone});
        } else {
            // A new row with an empty condition stores an empty text, unlike the edited row above,
            // whose empty condition becomes Null.
            batch.append({QStringLiteral("INSERT INTO %1 (%2, 付款日期, 付款条件, 付款金额) VALUES (?, ?, ?, ?)")
                              .arg(table, OwnerColumn(p.contract)),
                          {p.owner, app::DateOrNull(row.date), NotNull(row.condition), amount},
                          rowGone});
        }
    }
    // A plan made directly on the project marks it as having no contract and records the handling
    // department; with a contract these columns are left alone.
    if (!p.contract)
        batch.append(
            {QStringLiteral("UPDATE 零星工程立项记录 SET 签合同 = 0, 对应科目 = ?, 处理部门 = ? WHERE 立项编号 = ?"),
             {NotNull(p.account), NotNull(p.department), p.projectNumber},
             projectGone});
    return db::executeAllChanging(batch);
}

// Voided payments count here too, because 作废 is not looked at. A plan row whose payments were all
// voided therefore still cannot be deleted, although its full amount is open again in
// HeldPlanBalance and ReadPlanPayments.
db::Result<bool> PlanRowPaid(qint64 id, bool contract) {
    return contract ? db::exists(QStringLiteral("SELECT 1 FROM 合同付款记录 WHERE 合同付款计划ID = ?"), {id})
                    : db::exists(QStringLiteral("SELECT 1 FROM 零星工程付款记录 WHERE 计划ID = ?"), {id});
}

// The payment check and the deletion share one transaction. A row with payments is reported as
// HasPayments and stays; one that somebody else already deleted is reported as Gone, which is a
// normal result and not an error.
db::Result<PlanRemoval> DeletePlanRow(qint64 id, bool contract) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const db::Result<bool> paid = PlanRowPaid(id, contract);
    if (!paid)
        return paid.error();
    if (*paid)
        return PlanRemoval::HasPayments;
    const db::Result<int> removed = db::execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(PlanTable(contract)),
                                                {id});
    if (!removed)
        return removed.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return *removed == 0 ? PlanRemoval::Gone : PlanRemoval::Removed;
}

// Payments are summed per plan row before the join, so each plan row appears once, however many
// payments it has, and one without payments is kept. The subquery hands out only the plan id and
// the sum, which is why 付款日期 and 付款金额 can stand unqualified outside it.
db::Result<QList<PlanPayments>> ReadPlanPayments(const QString& owner, bool contract) {
    const QString sql =
        contract ? QStringLiteral(
                       "SELECT 合同付款计划表.ID, 付款日期, 付款金额, 已付.已付金额 FROM 合同付款计划表"
                       " LEFT JOIN (SELECT 合同付款计划ID, SUM(付款金额) AS 已付金额 FROM 合同付款记录"
                       " WHERE coalesce(作废, 0) = 0 GROUP BY 合同付款计划ID) AS 已付"
                       " ON 合同付款计划表.ID = 已付.合同付款计划ID"
                       " WHERE 合同编号 = ? ORDER BY 付款日期, 合同付款计划表.ID")
                 : QStringLiteral(
                       "SELECT 零星工程付款计划表.ID, 付款日期, 付款金额, 已付.已付金额 FROM 零星工程付款计划表"
                       " LEFT JOIN (SELECT 计划ID, SUM(付款金额) AS 已付金额 FROM 零星工程付款记录"
                       " WHERE coalesce(作废, 0) = 0 GROUP BY 计划ID) AS 已付"
                       " ON 零星工程付款计划表.ID = 已付.计划ID"
                       " WHERE 工程编号 = ? ORDER BY 付款日期, 零星工程付款计划表.ID");
    QList<PlanPayments> rows;
    const db::Status read = db::forEach(sql, {owner}, [&](const db::Rows& r) {
        rows.append({r.text(0), app::DateText(r.value(1)), StoredCents(r.value(2)), StoredCents(r.value(3))});
    });
    if (!read)
        return read.error();
    return rows;
}

// Works in a fixed order within one transaction: hold the plan rows and compare balances, claim
// the number with the expense claim itself, add its detail line, then write the payments and new
// balances. When a balance no longer suffices, the result is the outcome Taken, not an error, and
// nothing is stored.
db::Result<ConfirmedPayment> ConfirmPayment(const PaymentConfirmation& p) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // What each row has left, read again now: another user may have paid on
    // it since the grid was read.
    QList<qint64> left;
    // Each line is measured against the balance as it was before this save, so a plan row belongs
    // in one line only. `left` is filled in step with `p.lines` and is read by the same index
    // below.
    for (const PaymentLine& l : p.lines) {
        const db::Result<std::optional<qint64>> balance = HeldPlanBalance(l.planId);
        if (!balance)
            return balance.error();
        // A plan row removed meanwhile takes no payment.
        if (!*balance)
            return db::DbError{QStringLiteral("-1"), QStringLiteral("付款计划已不存在，本次付款未保存")};
        // Paying exactly what is left is allowed. With 40000 hundredths open, a line of 40000
        // passes and leaves 0, while 40001 ends the whole payment, including the lines already
        // checked.
        if (l.amount > **balance)
            return ConfirmedPayment{app::WriteOutcome::Taken, {}};  // the guard rolls back
        left.append(**balance - l.amount);
    }
    const QString staff = app::Login().CurrentStaffNo;
    const QVariant day = app::DateOrNull(p.form.date);
    // The number is claimed by the insert itself; a taken one moves on.
    qint64 serial = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        if (const db::Status stepped = StepSerial(QStringLiteral("报销单表"), refused, serial); !stepped)
            return stepped.error();
        db::CodeRow row;
        row.table = QStringLiteral("报销单表");
        row.codeColumn = QStringLiteral("报销单编号");
        // A serial of 42 gives "GC-000042".
        row.code = ClaimNumber(serial);
        // Sixteen names matched by position with the sixteen values below; keep both lists in
        // step.
        row.columns = QStringList{
            QStringLiteral("流水号"),       QStringLiteral("部门代号"), QStringLiteral("报销费用类别"),
            QStringLiteral("报销类型"),     QStringLiteral("报销日期"), QStringLiteral("付款方式"),
            QStringLiteral("对方单位名称"), QStringLiteral("对方帐号"), QStringLiteral("对方银行"),
            QStringLiteral("报销单类型"),   QStringLiteral("制单人"),   QStringLiteral("报销人"),
            QStringLiteral("备注"),         QStringLiteral("一事一报"), QStringLiteral("CzyDH"),
            QStringLiteral("updatedate")};
        row.values = QVariantList{serial,
                                  CodeOf(p.form.department),
                                  QStringLiteral("工程款"),
                                  QStringLiteral("预算"),
                                  day,
                                  QStringLiteral("银行-网上银行"),
                                  p.form.payee,
                                  p.form.bankAccount,
                                  p.form.bank,
                                  QStringLiteral("合同付款"),
                                  staff,
                                  staff,
                                  NotNull(QString()),
                                  0,
                                  staff,
                                  platform::Clock::now()};
        return row;
    });
    if (!claimed)
        return claimed.error();
    const QString number = claimed->row.code.toString();
    const QString account = CodeOf(p.form.account);
    // The claim gets a single detail line over the whole typed amount, tied to it by the id of the
    // inserted row. How that amount is spread over plan rows is recorded only in the payment rows
    // below, so the lines must add up to it; RecordPayment checks this beforehand.
    const db::Result<int> line = db::execute(
        QStringLiteral(
            "INSERT INTO 报销单明细 (报销单ID, 摘要, 科目代号, 金额, CzyDH, updatedate) VALUES (?, ?, ?, ?, ?, ?)"),
        {claimed->id, QStringLiteral("支付") + p.caption + QStringLiteral("的合同款"), account,
         CentsText(LeadingCents(p.form.amount)), staff, platform::Clock::now()});
    if (!line)
        return line.error();
    QList<db::Statement> writes;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const PaymentLine& l = p.lines.at(i);
        // The claim number is stored as 凭证编号 with each payment, which links the payment back to
        // the expense claim.
        writes.append(
            {QStringLiteral(
                 "INSERT INTO 合同付款记录 (合同付款计划ID, 付款日期, 付款金额, 凭证编号, 支付确认单编号, 科目代号)"
                 " VALUES (?, ?, ?, ?, ?, ?)"),
             {l.planId, day, CentsText(l.amount), number, NotNull(QString()), account}});
        // The new balance is written as a finished figure, not subtracted in the statement. This
        // is sound because HeldPlanBalance has written the same row earlier in this transaction.
        writes.append(
            {QStringLiteral("UPDATE 合同付款计划表 SET 余额 = ? WHERE ID = ?"), {CentsText(left.at(i)), l.planId}});
    }
    if (db::Status s = db::executeAll(writes); !s)
        return s.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return ConfirmedPayment{app::WriteOutcome::Written, number};
}

// Refusals by the checks come back as a PaymentCheck inside a successful result; only database
// failures are returned as errors. The checks run before the transaction is opened, in the order
// in which the user is to see their messages.
db::Result<PaymentRecorded> RecordPayment(const PaymentRequest& request) {
    if (std::optional<PaymentCheck> refused = CheckPaymentForm(request.form))
        return PaymentRecorded{*refused};
    // Contract payments are recorded against contract plans only.
    if (!request.contractPlan || request.contract.isEmpty())
        return PaymentRecorded{PaymentCheck{QStringLiteral("该工程项目未签订施工合同，不能进行合同付款确认")}};
    // Works on a copy, as the request is constant. A row marked but left without an amount is
    // unmarked here, before the total is checked, so that it neither counts in the sum nor becomes
    // a payment line.
    QList<PaymentRow> rows = request.rows;
    for (PaymentRow& row : rows)
        if (row.thisPayment.isEmpty())
            row.chosen = false;
    if (std::optional<QString> refused = CheckPaymentTotal(request.form, rows))
        return PaymentRecorded{PaymentCheck{*refused}};
    // Only marked rows become lines, with the cell text read as hundredths: "200" becomes 20000.
    PaymentConfirmation payment{request.form, request.caption, {}};
    for (const PaymentRow& row : rows)
        if (row.chosen)
            payment.lines.append({row.planId, LeadingCents(row.thisPayment)});
    const db::Result<ConfirmedPayment> confirmed = ConfirmPayment(payment);
    if (!confirmed)
        return confirmed.error();
    // This covers the outcome Taken as well, so a caller has to look at the outcome before
    // treating the payment as stored.
    return PaymentRecorded{*confirmed};
}

// Starts from the project's funds that have no 对应科目, summed per fund, and adds the ledger rows
// already saved for them. A fund not yet in the ledger still gives a row to fill in, while a
// ledger row whose fund is not among these does not appear. The project number is bound twice,
// once for each subquery.
db::Result<QList<LedgerRow>> ReadLedger(const QString& projectNumber) {
    QList<LedgerRow> rows;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT TZ.ID, QD.资金, QD.预算, TZ.台账资金, TZ.是否分摊, TZ.金额, TZ.对方单位 FROM"
                       " (SELECT 零星工程资金.资金, SUM(零星工程资金.金额) AS 预算 FROM 零星工程资金"
                       " INNER JOIN 零星工程确认单 ON 零星工程资金.确认单编号 = 零星工程确认单.编号"
                       " WHERE 零星工程资金.对应科目 IS NULL AND 零星工程确认单.工程编号 = ?"
                       " GROUP BY 零星工程资金.资金) AS QD"
                       " LEFT JOIN (SELECT ID, 台账资金, 是否分摊, 金额, 对方单位 FROM 零星工程应收应分摊台账"
                       " WHERE 工程项目编号 = ?) AS TZ ON QD.资金 = TZ.台账资金"),
        {projectNumber, projectNumber}, [&](const db::Rows& r) {
            LedgerRow row;
            row.id = r.text(0);
            row.channel = r.isNull(3) ? r.text(1) : r.text(3);
            row.unit = r.text(6);
            row.apportioned = r.toBool(4);
            // The saved amount wins over the budget sum. The test is for Null, so a saved 0 stays
            // 0.00, while a fund without a ledger row and with a budget of 500 is offered as
            // 500.00.
            row.amount = app::FormatFixed(r.isNull(5) ? r.value(2) : r.value(5), 2);
            rows.append(row);
        });
    if (!read)
        return read.error();
    return rows;
}

// Rows without an id are inserted in full. For existing rows only the other party and the
// apportioning flag are updated, so the fund and the amount remain as first saved, whatever the
// grid row holds.
db::Status SaveLedger(const LedgerSave& l) {
    QList<db::RowWrite> writes;
    for (qsizetype i = 0; i < l.rows.size(); ++i) {
        const LedgerRow& row = l.rows.at(i);
        const QString gone = QStringLiteral("第%1行台账记录已不存在，台账未保存").arg(i + 1);
        writes.append(
            row.id.isEmpty()
                ? db::RowWrite{QStringLiteral("INSERT INTO 零星工程应收应分摊台账 (工程项目编号, 管理处, 部门,"
                                              " 台账资金, 对方单位, 是否分摊, 金额) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {l.projectNumber, l.office, l.department, row.channel, NotNull(row.unit),
                                row.apportioned ? 1 : 0, CentsText(LeadingCents(row.amount))},
                               gone}
                : db::RowWrite{QStringLiteral("UPDATE 零星工程应收应分摊台账 SET 对方单位 = ?, 是否分摊 = ?"
                                              " WHERE ID = ?"),
                               {NotNull(row.unit), row.apportioned ? 1 : 0, row.id.toLongLong()},
                               gone});
    }
    return db::executeAllChanging(writes);
}

// Returns the account as "code name", the form PaymentForm expects and CodeOf takes apart. Without
// a setting for this department and category the text is empty, which is not an error.
db::Result<QString> DefaultPaymentAccount(const QString& department, const QString& category) {
    const db::Result<db::Record> r = db::firstRow(
        QStringLiteral("SELECT 对应科目, 对应科目名称 FROM 零星工程资金与科目关系设置"
                       " WHERE 对应部门 = ? AND 工程类别 = ?"),
        {department, category});
    if (!r)
        return r.error();
    if (r->empty())
        return QString();
    return r->text(0) + QLatin1Char(' ') + r->text(1);
}

}  // namespace projects
