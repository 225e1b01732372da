/*
 * Sets up settings windows with a fixed size and a plain frame, and shows their messages. The
 * first show event fixes the frame, centres the window and only then calls Form_Load, so a window
 * has to sit in its QMdiSubWindow before it is shown.
 */
#include "settings/window_frame.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>

#include "app/shared_routines.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace settings {

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_)
        return;
    // Set before the calls below, so a show event raised while they run returns early and cannot
    // load twice.
    loaded_ = true;
    UseFixedFrame(this);
    app::CenterInMdiClient(this);
    Form_Load();
}

void SetUpWindow(QWidget* window, const QString& name, const QString& caption, int widthTwips, int heightTwips) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    window->setFixedSize(platform::Twips::toPixelsX(widthTwips), platform::Twips::toPixelsY(heightTwips));
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void UseFixedFrame(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // The frame is fitted again because the new flags change its border and title bar.
        sub->adjustSize();
    }
}

void CloseWindow(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

void Inform(const QString& text) {
    platform::MsgBox::show(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, kPromptTitle);
}

void Prompt(const QString& text) {
    platform::MsgBox::show(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("提示"));
}

QVariant TextOrNull(const QString& text) {
    // A null QString counts as empty too; a text of blanks is kept as it is.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

}  // namespace settings
