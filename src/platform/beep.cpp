/*
 * Passes a beep to the recorder held in one function-local static, or to QApplication::beep(),
 * which takes neither pitch nor length.
 */
#include "platform/beep.h"

#include <QApplication>

namespace platform {

namespace {

BeepRecorder& Recorder() {
    static BeepRecorder recorder;
    return recorder;
}

}  // namespace

void Beep(int hertz, int milliseconds) {
    if (Recorder())
        Recorder()(hertz, milliseconds);
    else
        QApplication::beep();
}

void SetBeepRecorder(BeepRecorder recorder) { Recorder() = std::move(recorder); }

}  // namespace platform
