#pragma once
// Message boxes and questions. Every box of the program goes through here so
// that tests can script the answers and see what the user would have seen.
#include <QString>
#include <Qt>
#include <functional>

class QWidget;

namespace platform {

// The program's own title: the caption of a box shown without a title of its own.
QString programTitle();
// The program's file name without its extension, the title some windows give
// their boxes instead: the program's own name, as its users know the file.
QString programFileTitle();

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MsgRecord {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // How the box reads its text. Qt's own guess reads a text with a tag in it
    // as HTML; texts from users and the database are never meant so.
    Qt::TextFormat format = Qt::AutoText;
};

// Answers boxes in place of the user (tests). Returns the button "pressed".
using MsgResponder = std::function<MsgAnswer(const MsgRecord&)>;

class MsgBox {
public:
    // The general form; the title defaults to programTitle().
    static MsgAnswer show(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                          const QString& title = QString());

    // Information box with an OK button.
    static void information(const QString& text, const QString& title = QString());
    // OK box without an icon.
    static void plain(const QString& text, const QString& title = QString());
    // Yes/No question; true for Yes.
    static bool question(const QString& text, const QString& title = QString(), MsgIcon icon = MsgIcon::Question);

    // Parent for real boxes (the main window); may stay null.
    static void setParentWidget(QWidget* parent);

    // Installs a responder that replaces the real boxes; an empty one restores them.
    static void setResponder(MsgResponder responder);
};

}  // namespace platform
