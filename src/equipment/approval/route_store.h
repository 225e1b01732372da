#pragma once
// The approval routes of the planning departments (设备养护计划审批流程):
// what the route window lists and picks from, and its saves and deletes,
// each in one transaction that leaves the route numbered 1..n.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace equipment {

// Departments that own equipment in service, "code name" each, by code.
db::Result<QStringList> ReadPlanningDepartments();

// Every step of the department's route once, by step number: its ID, the
// department and the post as "code name", and the post's holders of `today`
// (one row per holder, none when the post has no holder).
db::Statement RouteStatement(const QString& planningDepartment, const QDate& today);

// "代号 名称(姓名)" of the posts in force of `department` with their holders of
// `today`, head posts first: a post with two holders is offered twice.
db::Result<QStringList> ReadPostsWithHolders(const QString& department, const QDate& today);

// A step as the grid holds it: its stored ID (0: not stored yet) and the codes.
struct RouteStepRow {
    qint64 id = 0;
    QString department;
    QString post;
};

// What a save or delete would leave unsound: a step without department or
// post; empty when every step is whole.
QString RouteRefusal(const QList<RouteStepRow>& steps);

// Writes the steps as the route, numbered 1..n top to bottom: stored steps
// are rewritten, new ones added (and stored steps removed meanwhile added
// again). The steps' IDs after the save; a delete of step 0 is a save.
db::Result<QList<qint64>> SaveRouteSteps(const QString& planningDepartment, const QList<RouteStepRow>& steps);
// Removes the step `id` and saves `rest` as the route, in one transaction.
db::Result<QList<qint64>> DeleteRouteStep(const QString& planningDepartment, qint64 id,
                                          const QList<RouteStepRow>& rest);

}  // namespace equipment
