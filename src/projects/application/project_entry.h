#pragma once
// Entering a project: its number, the new row claimed under that number, and
// the update of a project that is still new.
#include <QDate>
#include <QString>

#include "db/claim.h"
#include "db/result.h"

namespace projects {

// The boxes of the entry panel that a save writes. Required ones are stored
// as typed; an empty optional one as Null.
struct ProjectFields {
    QString 工程名称, 申报人, 工程地址, 工程类别, 工程期限, 急修项目, 工程介绍, 业委会要求;
    QDate 申报日期;
};

// The number of a project: the category's letter ("LX" without one), "-",
// the office code, the year in brackets, "-" and the serial of at least
// eight digits: LX-03(2019)-00000012.
QString ProjectNumber(const QString& letter, const QString& officeCode, int year, qint64 serial);

struct NewProject {
    qint64 id = 0;
    QString number;
};

// Inserts a new project of the office `officeCode` (run by `department`) by
// `staffNo`, numbered with the next serial of the whole table and the clock's
// year; a number found taken moves on to the next serial. Joins the caller's
// transaction.
db::Result<NewProject> InsertProject(const ProjectFields& fields, const QString& letter, const QString& officeCode,
                                     const QString& department, const QString& staffNo);

// Rewrites the fields of the project `number` while it is still new and not
// voided; false when another user submitted or voided it first.
db::Result<bool> UpdateProject(const QString& number, const ProjectFields& fields);

}  // namespace projects
