#pragma once
// The scope of a user: the areas the user manages (rows of 区域管理人员 in
// force), the management offices of those areas (pairs of 区域对应管理处), and
// the special permissions that widen a window to every department or office.
// The repair windows scope their lists with these.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/result.h"

namespace app {

// Kinds of special permission (专项审核权限表.类型) that these windows test.
inline const QString kPermissionAreaManagers = QStringLiteral("区域管理人员");
inline const QString kPermissionAreaRepairStaff = QStringLiteral("区域维修人员");
inline const QString kPermissionReception = QStringLiteral("报修接待");

// Whether the logged-in department and post (read now, from the login) hold
// the special permission `kind`. No other column, date or staff number counts.
db::Result<bool> HasSpecialPermission(const QString& kind);

struct ManagedArea {
    QString code;  // 区域编号
    QString name;
    QString description;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

struct ManagedOffice {
    QString code;  // GYD_DH
    QString name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The areas for which `staffNo` holds a manager row in force, by area code.
db::Result<QList<ManagedArea>> ManagedAreas(const QString& staffNo);

// The offices paired with those of `areaCodes` that `staffNo` manages now,
// each once, shorter codes first. No area gives no office (and no query).
db::Result<QList<ManagedOffice>> ManagedOffices(const QString& staffNo, const QStringList& areaCodes);

// A manager of an area in force whose staff record shows no leaving date:
// the receptionists and dispatchers the repair windows offer.
struct AreaDispatcher {
    QString staffNo;  // 工号
    QString name;     // 姓名
};

// The dispatchers of `areaCode`, each once, by staff number.
db::Result<QList<AreaDispatcher>> AreaDispatchers(const QString& areaCode);
// The same for several areas at once; no area gives none (and no query).
db::Result<QList<AreaDispatcher>> AreaDispatchers(const QStringList& areaCodes);

QStringList CodesOf(const QList<ManagedArea>& areas);
QStringList CodesOf(const QList<ManagedOffice>& offices);

// The refusal of a user who manages no area.
QString NoAreaMessage(const QString& staffNo, const QString& staffName);
// What a window says when the user's areas have no office.
inline const QString kNoOfficeMessage = QStringLiteral("提取区域管理处代码失败!");

// Shows the refusal (the login's user, information icon, "系统提示") when
// `areas` is empty; true when the user was refused.
bool RefuseUserWithoutArea(const QList<ManagedArea>& areas);
// Shows kNoOfficeMessage when `offices` is empty; true when it did.
bool RefuseAreasWithoutOffices(const QList<ManagedOffice>& offices);

}  // namespace app
