#pragma once
// The system's beep, as key filters sound it for a refused key. Tests put a
// recorder in its place to hear what would have sounded.
#include <functional>

namespace platform {

// Sounds `hertz` for `milliseconds` (the desktop's own beep stands in for
// the tone), or hands both to the recorder when one is set.
void Beep(int hertz, int milliseconds);

using BeepRecorder = std::function<void(int hertz, int milliseconds)>;
// An empty recorder gives the desktop's beep back.
void SetBeepRecorder(BeepRecorder recorder);

}  // namespace platform
