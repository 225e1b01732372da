/*
 * Lays out a fixed-size window in code and handles its two buttons and closing keys. The
 * constructor creates the widgets and connects the buttons; Form_Load later fills the three labels
 * that were left empty, two of them with the program title. Escape, Return and Enter take the same
 * path as the OK button. The other button starts an external program and falls back to a message.
 */
#include "app/about_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/banner.h"
#include "app/child_window.h"
#include "platform/msg_box.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/twips.h"

namespace app {

using platform::Twips;

frmAbout::frmAbout(QWidget* parent) : ChildWindow(parent, Frame::TitleOnly) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Orlimar系统2011版"));
    setFixedSize(Twips::toPixelsX(8640) - 8, Twips::toPixelsY(7080) - 30);

    auto* layout = new QVBoxLayout(this);
    // No side margins here, so the banner and the separator span the whole width; the text and the
    // buttons bring their own 24 pixels.
    layout->setContentsMargins(0, 0, 0, 12);
    auto* picture1 = new BannerBox(this);
    layout->addWidget(picture1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 0);
    body->setSpacing(10);
    // Creates a wrapping label and appends it to the body, so the order of the calls is the order
    // on screen. A point size of 0 keeps the inherited font; any other also makes it bold.
    auto label = [this, body](const QString& name, int pointSize = 0) {
        auto* l = named<QLabel>(this, name);
        l->setWordWrap(true);
        if (pointSize) {
            QFont f = l->font();
            f.setPointSize(pointSize);
            f.setBold(true);
            l->setFont(f);
        }
        body->addWidget(l);
        return l;
    };
    Label7 = label(QStringLiteral("Label7"), 14);
    lblTitle = label(QStringLiteral("lblTitle"));
    lblDisclaimer = label(QStringLiteral("lblDisclaimer"));
    // Takes up the spare height, which pushes the two warning lines to the bottom of the body.
    body->addStretch(1);
    QLabel* label2 = label(QStringLiteral("Label2"));
    label2->setText(QStringLiteral("警告：本计算机程序受著作权法和国际条约保护。"));
    QLabel* label3 = label(QStringLiteral("Label3"));
    label3->setText(QStringLiteral("未经授权擅自复制或传播本程序的全部或部分，将受到民事和刑事制裁。"));
    layout->addLayout(body, 1);

    // The etched separator: a white line under a grey one.
    for (const char* colour : {"#808080", "#ffffff"}) {
        auto* line = named<QFrame>(this, QStringLiteral("Line1"));
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:%1").arg(QLatin1String(colour)));
        layout->addWidget(line);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 8, 24, 0);
    buttons->addStretch(1);
    cmdOK = NewButton(this, QStringLiteral("cmdOK"), QStringLiteral("确定"));
    cmdOK->setDefault(true);
    cmdSysInfo = NewButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("系统信息"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    layout->addLayout(buttons);

    // Comes last because connecting needs both buttons to exist.
    wire();
}

void frmAbout::wire() {
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load() {
    // Major 3 and minor 2 would show as the title followed by "系统3.2.0"; the last part is fixed.
    Label7->setText(QStringLiteral("%1系统%2.%3.0")
                        .arg(platform::programTitle())
                        .arg(ESTATE_VERSION_MAJOR)
                        .arg(ESTATE_VERSION_MINOR));
    lblTitle->setText(QStringLiteral("Orlimar系统2011版的一部分"));
    lblDisclaimer->setText(QStringLiteral("本产品由%1开发组设计开发，版权所有。").arg(platform::programTitle()));
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tested.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void frmAbout::cmdOK_Click() { CloseWindow(this); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    // Trimming makes a setting of blanks count as empty. An empty setting and a program that fails
    // to start both end at the message below.
    const QString program = platform::Settings::text(QStringLiteral("About"), QStringLiteral("SysInfo")).trimmed();
    if (!program.isEmpty() && platform::Shell::startProgram(program))
        return;
    platform::MsgBox::plain(QStringLiteral("此时系统信息不可用"));
}

}  // namespace app
