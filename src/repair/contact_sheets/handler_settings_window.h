#pragma once
// 联系单处理人员设置: the staff who may decide work contact sheets, by
// department. A person is picked from the department's post holders and
// given a start date; a handler is ended with today's date, never deleted.
// With the special permission 联系单处理人员 every department and every
// handler is shown, otherwise the user's own department.
#include <QString>

#include "app/department_staff_form.h"

namespace repair {

inline const QString kPermissionContactSheetHandlers = QStringLiteral("联系单处理人员");

// Columns of the handler grid.
enum HandlerColumn {
    kHandlerSerial = app::kColSerial,
    kHandlerStaffNo = app::kColStaffNo,
    kHandlerName = app::kColName,
    kHandlerPost = app::kColPost,
    kHandlerNote = app::kColNote,
    kHandlerStart = app::kColStart,
    kHandlerEnd = app::kColDatedEnded,
    kHandlerId = app::kColDatedId,
};

class frm联系单处理人员设置 : public app::DepartmentStaffForm {
public:
    explicit frm联系单处理人员设置(QWidget* parent = nullptr);
};

}  // namespace repair
