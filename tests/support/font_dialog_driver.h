#pragma once
// Drives the program's own font dialog as a user does: once it shows, `act`
// uses its controls (found by name), then 确定 or 取消 is clicked. Any other
// modal window fails the test and is closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

inline void answerFontDialog(std::function<void(QDialog&)> act, bool accept = true) {
    QTimer::singleShot(0, [act = std::move(act), accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("FontDialog")) {
            ADD_FAILURE() << "not the font dialog: "
                          << (dialog ? dialog->metaObject()->className() : "no modal window");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(*dialog);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* button = buttons ? buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                                      : nullptr;
        if (!button || !button->isEnabled()) {
            ADD_FAILURE() << "the font dialog's button cannot be clicked";
            dialog->reject();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

// A click on the item `text` of the dialog's list `list`, scrolled into view.
inline void clickDialogItem(QDialog& dialog, const char* list, const QString& text) {
    auto* view = dialog.findChild<QListWidget*>(QString::fromLatin1(list));
    ASSERT_NE(view, nullptr) << list;
    const QList<QListWidgetItem*> found = view->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << list << " offers no " << text.toStdString();
    view->scrollToItem(found.first());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(found.first()).center());
}

}  // namespace testsupport
