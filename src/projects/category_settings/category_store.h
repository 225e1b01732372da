#pragma once
// Reading and writing the project categories and their approval steps.
// Steps and projects name their category by its text, not by its ID.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace projects {

struct ProjectCategoryRow {
    qint64 id = 0;
    QString name;
    QString letters;  // "" for Null
    bool parallel = false;
};

// Every category, in the order they were added.
db::Result<QList<ProjectCategoryRow>> ReadCategories();
// Adds a category; empty letters are stored as Null. The new row's ID.
db::Result<qint64> AddCategory(const QString& name, const QString& letters, bool parallel);
// Rewrites the category `id`; the rows changed (0: it is gone).
db::Result<int> ChangeCategory(qint64 id, const QString& name, const QString& letters, bool parallel);

enum class CategoryDeletion { Deleted, InUse };
// Deletes every category named `name` with all the steps of that name, in
// one transaction; nothing when a project of any state names it.
db::Result<CategoryDeletion> DeleteCategory(const QString& name);

// One listed step: its cells 部门 and 岗位 as the grid shows them, 决策 and ID.
struct StepCells {
    QString department;  // "code name"
    QString post;        // "code name [holder]"
    bool decisive = false;
    qint64 id = 0;
};
// The query of the steps of the category `name` by 序 whose department and post exist.
db::Statement StepsStatement(const QString& name);
// A row of that query as the grid shows it.
StepCells ReadStepCells(const db::Rows& row);
// The posts of a department as list entries: "code name " and "[holder]" when held.
db::Result<QStringList> ReadPosts(const QString& departmentCode);

// The step row to write: `id` 0 for a new step, numbered `number`.
struct StepWrite {
    qint64 id = 0;
    QString category;
    int number = 0;
    QString department;
    QString post;
    bool decisive = false;
};
// Why a step row cannot be written; empty when it can.
QString StepRefusal(const StepWrite& step);
// Inserts or updates the step (an update keeps its 类别 and 序); the rows changed.
db::Result<int> SaveStep(const StepWrite& step);

}  // namespace projects
