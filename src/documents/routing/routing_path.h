#pragma once
// The routing path of a document being drafted: its steps in delivery order,
// how the routing grid lays them out and labels them, and the edits the
// routing panels make to them. Values in, values out; the window shows them.
#include <QList>
#include <QString>
#include <optional>

namespace documents {

// One routing step (流转环节).
struct 流转环节 {
    QString 顺序;  // "1", "2", ... step by step; "0" in parallel
    QString 部门;  // department code
    QString 部门名称;
    QString 岗位;  // post code; "Z" in the unresolved head step
    QString 岗位名称;
    QString 姓名;      // the holder; empty when the post has none
    int 是否主送 = 0;  // 1: must answer (or approve, in an approval document)
    int 部门主管审批 = 0;
    QString 英文名;
    int 显示收件人 = 0;

    bool operator==(const 流转环节&) const = default;
};

inline const QString kUnresolvedHeadPost = QStringLiteral("Z");
inline const QString kUnresolvedHeadName = QStringLiteral("请确定主管岗位");

// The path (流转路径 with 流转路径已设置): no steps while it is not set.
class RoutingPath {
public:
    bool isSet() const { return !steps_.isEmpty(); }
    int count() const { return int(steps_.size()); }
    const QList<流转环节>& steps() const { return steps_; }
    const 流转环节& at(int i) const { return steps_.at(i); }
    流转环节& operator[](int i) { return steps_[i]; }

    void clear() { steps_.clear(); }
    void append(const 流转环节& step) { steps_.append(step); }
    // Puts `step` at 1-based place `n` (n - 1 steps before it); every step
    // is then numbered by its place.
    void insertAt(const 流转环节& step, int n);
    // Moves step i to 1-based place n; every step is numbered by its place.
    void moveTo(int i, int n);
    // Removes step i; step by step, the rest are numbered by place.
    void removeAt(int i, bool stepByStep);
    // Every step numbered "1".."n" by its place.
    void numberByPlace();
    // Only step i shows as the recipient (or none, when `on` is false).
    void showAsRecipient(int i, bool on);
    void setAllReply(int value);
    // The first step whose fields hold every non-empty text; -1 when none.
    int find(const QString& department, const QString& post, const QString& holder) const;

private:
    QList<流转环节> steps_;
};

// The number proposed for a new step: "0" in parallel, else one after the last.
QString ProposedStepNumber(const RoutingPath& path, bool stepByStep);

// A step number as typed: a whole number of 1 or more, else nothing.
std::optional<int> StepNumber(const QString& text);

// ---- the routing grid ------------------------------------------------------

// Rows for n steps in c columns: the row-major places, at least one row. One
// column gives a row per step (the grid keeps at least one column).
int GridRows(int steps, int columns);
// The text of a step's cell: its place in brackets (step by step only), the
// department, post, holder and the step word, each line led by four blanks.
QString CellText(const 流转环节& step, int place, bool stepByStep, bool approval);
// The step word: 审批环节/非审批环节 in an approval document, else 需回复/不需回复.
QString StepWord(int 是否主送, bool approval);
// The card picture of a step (Image1 index): green with arrow 0, green 1,
// blue with arrow 2, blue 3; the arrow only step by step, not on the last.
int CardOf(const 流转环节& step, bool last, bool stepByStep);

// ---- department and post texts --------------------------------------------

// A post node's text "code name [holder]" read back: the code before the
// first blank, the name up to the holder's " [" (blanks kept), the holder in
// the brackets. Without brackets the name runs to the end.
struct PostText {
    QString code;
    QString name;
    QString holder;
};
PostText SplitPostText(const QString& text);
// "code name [holder]" of a step or pick.
QString PostNodeText(const QString& code, const QString& name, const QString& holder);

// The step made of a picked department ("code name"), post ("code name
// [holder]" or "code name "), holder and English name.
流转环节 StepOfPick(const QString& departmentText, const QString& postText, const QString& holder,
                    const QString& englishName, bool reply);

// ---- the grid -------------------------------------------------------------

// Columns of the routing grid for a routing panel of that inner width: the
// grid (left 60, 45 from the right) integer-divided by 2295.
inline constexpr int kRoutingGridLeft = 60;
inline constexpr int kRoutingColumnWidth = 2295;
int RoutingColumns(int panelWidth);

}  // namespace documents
