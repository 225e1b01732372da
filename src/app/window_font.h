#pragma once
// The font every business window is designed in, by the name it was
// designed with; what is stored (rich text) names it so.
#include <QString>

namespace app {

inline const QString kWindowFontName = QStringLiteral("微软雅黑");
inline constexpr double kWindowFontPoints = 9;

}  // namespace app
