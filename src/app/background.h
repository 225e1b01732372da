#pragma once
// The main window's background: MDI.BMP of the program folder stretched over
// the whole client area, renewed at every resize; a plain area when the
// picture is missing or unreadable.
namespace app {

class MDIForm1;

class Frmtu {
public:
    static void PaintBackground(MDIForm1& main);
};

}  // namespace app
