#pragma once
// The About box: product name and version, the product family, a notice line,
// and a button that starts the system-information program.
#include "app/child_window.h"

class QLabel;
class QPushButton;

namespace app {

class frmAbout : public ChildWindow {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the program named in the settings (About/SysInfo).
    void StartSysInfo();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wire();
    void Form_Load() override;
    QLabel* Label7 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};

}  // namespace app
