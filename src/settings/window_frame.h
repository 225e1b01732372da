#pragma once
// What every settings window shares: the frame it is shown in, its first
// showing, its push buttons and its prompts.
#include <QString>
#include <QVariant>
#include <QWidget>

class QPushButton;
class QShowEvent;

namespace settings {

// The title of the system's prompts.
inline const QString kPromptTitle = QStringLiteral("系统提示");
// The caption of 新增, and of the same button while a new entry is made.
inline const QString kAddCaption = QStringLiteral("新增");
inline const QString kCancelAddCaption = QStringLiteral("取消新增");

// A window that takes its fixed frame, centred, and reads its data
// (Form_Load) when first shown: only then does it sit in its frame.
class SettingsWindow : public QWidget {
protected:
    using QWidget::QWidget;
    void showEvent(QShowEvent* event) override;
    virtual void Form_Load() = 0;

private:
    bool loaded_ = false;
};

// Object name, caption, the system's font and a fixed size in twips.
void SetUpWindow(QWidget* window, const QString& name, const QString& caption, int widthTwips, int heightTwips);
// A push button that never becomes the default button.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption);

// A fixed border without maximise and minimise buttons, when the window sits
// in a child-window frame of the main window.
void UseFixedFrame(QWidget* window);
// Closes the window, with its child-window frame if it has one.
void CloseWindow(QWidget* window);

// An information box titled kPromptTitle.
void Inform(const QString& text);
// An information box titled "提示".
void Prompt(const QString& text);

// A text column's value: Null for the empty text, else the text.
QVariant TextOrNull(const QString& text);

}  // namespace settings
