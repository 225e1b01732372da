#pragma once
// The departments in force as a tree, each under its current parent: the
// parent named by its hierarchy row with the latest start date, whether that
// date has come or not. Settings and document windows pick a department here.
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "db/result.h"

namespace platform {
class KeyedTree;
}

namespace app {

struct DepartmentRow {
    QString code;
    QString name;
    QString parent;     // empty for a top department
    QVariant position;  // 显示协调位置, Null when unset
};

// Whether `a` comes before its sibling `b`.
using DepartmentOrder = std::function<bool(const DepartmentRow& a, const DepartmentRow& b)>;
// Siblings by code, shorter codes first.
bool DepartmentsByCode(const DepartmentRow& a, const DepartmentRow& b);
// Siblings by display position (unset first, as the database sorts Nulls), then by code.
bool DepartmentsByPosition(const DepartmentRow& a, const DepartmentRow& b);

// The pictures of the nodes: a top department's and one below another; a null
// icon takes the folder picture.
struct DepartmentPictures {
    QIcon top;
    QIcon below;
};

// Reads the departments in force into `rows` (in sibling order) and adds the
// top ones with all their descendants to `tree`, keys "$" and the code, texts
// code, blank, name. A department below an ended or unknown one is not shown,
// nor are departments that name each other as parents. Of two hierarchy rows
// with the same latest date, the lower parent code counts; an undated row is
// older than any dated one.
db::Status LoadDepartmentTree(platform::KeyedTree& tree, QList<DepartmentRow>& rows,
                              const DepartmentOrder& order = DepartmentsByCode,
                              const DepartmentPictures& pictures = {});
// Adds the departments of `rows` whose parent is `parentCode` under its node,
// each followed at once by its own children.
void AddDepartmentChildren(platform::KeyedTree& tree, const QList<DepartmentRow>& rows, const QString& parentCode,
                           const DepartmentPictures& pictures = {});

}  // namespace app
