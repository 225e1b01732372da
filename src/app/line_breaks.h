#pragma once
// Line breaks of multi-line texts. The shared database holds them as CR LF,
// which the other programs reading it expect; Qt's text boxes give LF.
#include <QString>

namespace app {

// `text` with every line break as CR LF: a lone LF becomes CR LF, a CR LF stays.
QString WithCrLf(const QString& text);

}  // namespace app
