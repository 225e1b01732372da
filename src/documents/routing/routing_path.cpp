/*
 * Edits the ordered steps of a routing path and works out grid sizes, cell texts and card numbers
 * for them. List order decides a step's place and its number is text derived from that, so
 * inserting and moving end in numberByPlace(). Indexes i count from 0, places n from 1.
 * SplitPostText() takes node texts apart, and StepOfPick() builds a step from two of them, still
 * without a number.
 */
#include "documents/routing/routing_path.h"

#include <QStringList>

namespace documents {

void RoutingPath::insertAt(const 流转环节& step, int n) {
    // A place out of range is clamped: n of 0 or less goes to the front, n past the end appends.
    steps_.insert(qBound(0, n - 1, count()), step);
    numberByPlace();
}

void RoutingPath::moveTo(int i, int n) {
    if (i < 0 || i >= count())
        return;
    const 流转环节 step = steps_.takeAt(i);
    // The list is one shorter here, so n is the place after removal: moving step 0 of A, B, C to
    // place 3 gives B, C, A.
    steps_.insert(qBound(0, n - 1, count()), step);
    numberByPlace();
}

void RoutingPath::removeAt(int i, bool stepByStep) {
    if (i < 0 || i >= count())
        return;
    steps_.removeAt(i);
    if (stepByStep)
        numberByPlace();
}

void RoutingPath::numberByPlace() {
    for (int i = 0; i < count(); ++i)
        steps_[i].顺序 = QString::number(i + 1);
}

void RoutingPath::showAsRecipient(int i, bool on) {
    // Turning on clears every step first, so at most one stays marked; turning off clears step i
    // alone.
    if (on)
        for (流转环节& step : steps_)
            step.显示收件人 = 0;
    if (i >= 0 && i < count())
        steps_[i].显示收件人 = on ? 1 : 0;
}

void RoutingPath::setAllReply(int value) {
    for (流转环节& step : steps_)
        step.是否主送 = value;
}

int RoutingPath::find(const QString& department, const QString& post, const QString& holder) const {
    const auto holds = [](const QString& field, const QString& wanted) {
        // An empty text matches any field, so three empty texts find step 0 of a path that is set.
        return wanted.isEmpty() || field.contains(wanted, Qt::CaseSensitive);
    };
    for (int i = 0; i < count(); ++i) {
        const 流转环节& s = steps_.at(i);
        if (holds(s.部门名称, department) && holds(s.岗位名称, post) && holds(s.姓名, holder))
            return i;
    }
    return -1;
}

QString ProposedStepNumber(const RoutingPath& path, bool stepByStep) {
    return stepByStep ? QString::number(path.count() + 1) : QStringLiteral("0");
}

std::optional<int> StepNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

int GridRows(int steps, int columns) {
    if (steps <= 0)
        return 0;
    if (columns <= 1)
        return steps;
    const int u = steps - 1;
    const int a = u / (columns - 1);
    // With 5 steps in 4 columns u is 4 and a is 1; 4 % 3 leaves 1, so 2 rows. The a == 0 case
    // comes first because it would make the divisor zero.
    const int rows = a == 0 ? 1 : (u % ((columns - 1) * a) != 0 ? a + 1 : a);
    // Never fewer rows than the steps fill.
    return qMax(rows, (steps + columns - 1) / columns);
}

QString StepWord(int 是否主送, bool approval) {
    if (approval)
        return 是否主送 == 1 ? QStringLiteral("审批环节") : QStringLiteral("非审批环节");
    return 是否主送 == 1 ? QStringLiteral("需回复") : QStringLiteral("不需回复");
}

QString CellText(const 流转环节& step, int place, bool stepByStep, bool approval) {
    const QString lead = QStringLiteral("    ");
    QStringList lines;
    if (stepByStep)
        lines << lead + QStringLiteral("[ ") + QString::number(place) + QStringLiteral(" ]");
    lines << lead + step.部门名称 << lead + step.岗位名称 << lead + step.姓名
          << lead + StepWord(step.是否主送, approval);
    return lines.join(u'\n');
}

int CardOf(const 流转环节& step, bool last, bool stepByStep) {
    const bool blue = step.显示收件人 == 1;
    if (stepByStep && !last)
        return blue ? 2 : 0;
    return blue ? 3 : 1;
}

PostText SplitPostText(const QString& text) {
    PostText post;
    const qsizetype blank = text.indexOf(u' ');
    post.code = blank < 0 ? text : text.left(blank);
    QString rest = blank < 0 ? QString() : text.mid(blank + 1);
    const qsizetype bracket = rest.lastIndexOf(QStringLiteral(" ["));
    if (bracket >= 0 && rest.endsWith(u']')) {
        // For "P1 Clerk [AB]" rest is "Clerk [AB]", 10 long with the bracket at 5, so the holder
        // is the 2 characters from 7.
        post.holder = rest.mid(bracket + 2, rest.size() - bracket - 3);
        rest = rest.left(bracket);
    } else if (rest.startsWith(u'[') && rest.endsWith(u']')) {
        // A post without a name of its own: "code  [holder]" lost a blank.
        post.holder = rest.mid(1, rest.size() - 2);
        rest.clear();
    }
    while (rest.endsWith(u' '))
        rest.chop(1);
    post.name = rest;
    return post;
}

QString PostNodeText(const QString& code, const QString& name, const QString& holder) {
    return code + u' ' + name + QStringLiteral(" [") + holder + u']';
}

流转环节 StepOfPick(const QString& departmentText, const QString& postText, const QString& holder,
                    const QString& englishName, bool reply) {
    流转环节 step;
    const PostText department = SplitPostText(departmentText);
    step.部门 = department.code;
    step.部门名称 = department.name;
    const PostText post = SplitPostText(postText);
    step.岗位 = post.code;
    step.岗位名称 = post.name;
    step.姓名 = holder;
    step.英文名 = englishName;
    step.是否主送 = reply ? 1 : 0;
    return step;
}

int RoutingColumns(int panelWidth) {
    const int gridWidth = panelWidth - kRoutingGridLeft - 45;
    // A width of 7000 leaves 6895, which holds 3 columns; a panel too narrow gives 0, which
    // GridRows() treats like one column.
    return gridWidth > 0 ? gridWidth / kRoutingColumnWidth : 0;
}

}  // namespace documents
