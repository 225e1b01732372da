#pragma once
// The usual box for a database error: "错误号: …  错误描述: …" titled
// "系统提示" with the information icon.
#include "db/result.h"

namespace app {

void ShowSystemError(const db::DbError& error);

}  // namespace app
