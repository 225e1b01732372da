#pragma once
// The states of a small engineering project. Nothing stores a state: each
// reader derives it from the dates and flags of the project's row, so that a
// step written by any window moves the project at the next read.
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace projects {

enum class ProjectState {
    New,
    UnderApproval,
    NotApproved,
    InProgress,
    Completed,
    AwaitingConfirmation,
    ConfirmationIssued,
    Confirmed,
    NotConfirmed,
};

// What the states look at: whether each date is set, and the two decisions
// (nothing while Null).
struct ProjectMarks {
    bool submitted = false;         // 提交审批日期
    bool decided = false;           // 审批日期
    std::optional<bool> approved;   // 审批通过
    bool settled = false;           // 结算日期
    bool sheetIssued = false;       // 确认单生成日期
    bool answered = false;          // 确认日期
    std::optional<bool> confirmed;  // 确认
    bool revoked = false;           // 工程撤销人
};

// The register's list of a project that is not voided: the first test that
// holds decides. A decided row without a decision belongs to no list.
std::optional<ProjectState> RegisterState(const ProjectMarks& marks);

// The same test in SQL: the condition on the columns of 零星工程立项记录 that
// holds for a row RegisterState puts in `list` (New to Completed), so that
// each list is read by a query of its own.
QString RegisterCondition(ProjectState list);

// The confirmation lists a project belongs to; each tests by itself, so a
// project may be in two of them.
QList<ProjectState> ConfirmationStates(const ProjectMarks& marks);

// A stored date as the project windows show it: "yyyy-MM-dd", with the time
// after it unless it is midnight; "" for Null.
QString StoredDateText(const QVariant& stored);
// The same without a copy where the stored text already is what the lists
// show: the view is into `stored`, or into `made` where a text had to be made.
QStringView StoredDateView(const QVariant& stored, QString& made);

// The marks of a row that has the columns named above.
template <class Row>
ProjectMarks MarksOf(const Row& row) {
    auto flag = [&](const char* column) -> std::optional<bool> {
        const QString name = QString::fromUtf8(column);
        if (row.isNull(name))
            return std::nullopt;
        return row.toBool(name);
    };
    auto set = [&](const char* column) { return !row.isNull(QString::fromUtf8(column)); };
    ProjectMarks m;
    m.submitted = set("提交审批日期");
    m.decided = set("审批日期");
    m.approved = flag("审批通过");
    m.settled = set("结算日期");
    m.sheetIssued = set("确认单生成日期");
    m.answered = set("确认日期");
    m.confirmed = flag("确认");
    m.revoked = set("工程撤销人");
    return m;
}

}  // namespace projects
