#pragma once
// What the desktop gives every window of the program: the program's name and
// the language of a Chinese desktop, Qt's own texts (the standard buttons of
// boxes and dialogs) in Chinese, dates and calendars in the Chinese locale.
class QCalendarWidget;

namespace platform {

// The program's name, without a display name (the platform would append it
// to every window title), the Chinese locale below and the stand-in faces of
// platform/fonts.h for the program's own font and the faces windows name. Run
// by the program and by every test program before their first window.
void SetUpDesktop();

// Sets the Chinese locale, loads Qt's Chinese translations and gives every
// calendar the look of the desktop's month view. Returns false when Qt's
// translations are not installed (the standard buttons stay English).
bool UseChineseLocale();

// Monday first, the one-character day names 一 … 日, no week numbers, and the
// month bar "2026年 12月".
void UseChineseCalendar(QCalendarWidget* calendar);

}  // namespace platform
