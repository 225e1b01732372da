/*
 * Answers message boxes from a queue of expected texts. The responder installed by the constructor
 * sends each box to respond(), which records it, plays the loss of focus if asked to, runs the
 * test's own check and then compares the box with the front step. The destructor removes the
 * responder and fails the test for each step left over.
 */
#include "support/scripted_messages.h"

#include <QApplication>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace testsupport {

using platform::MsgAnswer;
using platform::MsgBox;
using platform::MsgRecord;

// For AutoText, Qt's own guess decides: "<b>5</b>" reads as "5", while the same string as
// PlainText keeps its tags.
QString readAs(const QString& text, Qt::TextFormat format) {
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

ScriptedMessages::ScriptedMessages() {
    MsgBox::setResponder([this](const MsgRecord& r) { return respond(r); });
}

ScriptedMessages::~ScriptedMessages() {
    MsgBox::setResponder({});
    for (const Step& s : script_)
        ADD_FAILURE() << "expected message box never shown: " << s.text.toStdString();
}

ScriptedMessages& ScriptedMessages::expect(const QString& text, MsgAnswer answer) {
    script_.append({text, false, answer});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectPrefix(const QString& prefix, MsgAnswer answer) {
    script_.append({prefix, true, answer});
    return *this;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const MsgRecord& r : shown_)
        out << r.text;
    return out;
}

MsgAnswer ScriptedMessages::respond(const MsgRecord& record) {
    shown_.append(record);
    if (takeFocus_) {
        if (QPointer<QWidget> owner = QApplication::activeWindow()) {
            QApplication::setActiveWindow(nullptr);
            // The zero timer fires only once control is back in an event loop, so the code right
            // after the box runs with no active window. The QPointer covers a window deleted in
            // between.
            QTimer::singleShot(0, [owner] {
                if (owner)
                    QApplication::setActiveWindow(owner);
            });
        }
    }
    // Runs before the queue is looked at, so a step added by the check still counts for this box
    // if none was waiting.
    if (whileShown_)
        whileShown_(record);
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: [" << record.title.toStdString() << "] " << record.text.toStdString();
        return record.buttons == platform::MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
    const Step step = script_.takeFirst();
    const QString shown = readAs(record.text, record.format);
    const bool match = step.prefix ? shown.startsWith(step.text) : shown == step.text;
    if (!match) {
        ADD_FAILURE() << "message box shown: " << shown.toStdString()
                      << "\n            expected: " << step.text.toStdString();
    }
    // A box with the wrong text still gets the step's answer, so the code under test goes on along
    // the scripted path.
    return step.answer;
}

}  // namespace testsupport
