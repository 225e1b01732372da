#pragma once
// The rich text box: a text editor whose content is read and written as RTF
// (our own reader and writer, platform/rtf.h) and whose selection carries the
// formatting properties the editor's tools read and set. A property reads as
// no value (std::nullopt) when the selection mixes values; an empty selection
// answers for the insertion point. Setting a property makes the selection
// uniform, or sets what is typed next when nothing is selected.
#include <QColor>
#include <QString>
#include <QTextEdit>
#include <optional>

#include "platform/font_dialog.h"

class QPrinter;

namespace platform {

class RichTextBox : public QTextEdit {
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString textRtf() const;
    void setTextRtf(const QString& rtf);
    // The font of text that names none, by the name it was designed with: the
    // RTF names it so, and it shows as the fixed pages show that name.
    void setDefaultFontName(const QString& name, double points);
    // The content as plain text, paragraphs separated by "\n".
    QString text() const;

    // Selection, as offsets into the plain text.
    int selStart() const;
    int selLength() const;
    void select(int start, int length);
    QString selText() const;
    // Replaces the selection by `text`, in the selection's formatting.
    void setSelText(const QString& text);
    // The offset of the next `what` at or after `start`, selected; -1 when none.
    int find(const QString& what, int start = 0, bool matchCase = false);
    // Replaces every `what` by `with`; the number replaced.
    int replaceAll(const QString& what, const QString& with, bool matchCase = false);

    // The selection's face, size and styles as the font dialog shows them.
    FontChoice selFont() const;
    std::optional<QString> selFontName() const;
    std::optional<double> selFontSize() const;
    std::optional<bool> selBold() const;
    std::optional<bool> selItalic() const;
    std::optional<bool> selUnderline() const;
    std::optional<bool> selStrikethru() const;
    // Vertical shift in twips; positive raises.
    std::optional<int> selCharOffset() const;
    std::optional<QColor> selColor() const;
    // 0 left, 1 right, 2 centre.
    std::optional<int> selAlignment() const;
    // Indents in twips; the hanging indent is how far the lines after the
    // first stand right of the first one.
    std::optional<int> selIndent() const;
    std::optional<int> selRightIndent() const;
    std::optional<int> selHangingIndent() const;

    // Gives the selection, in one step, each property of `choice` that has a
    // value the selection does not hold throughout; every part keeps what
    // else it has, a property held mixed included.
    void setSelFont(const FontChoice& choice);
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikethru(bool on);
    void setSelCharOffset(int twips);
    void setSelColor(const QColor& colour);
    void setSelAlignment(int alignment);
    void setSelIndent(int twips);
    void setSelRightIndent(int twips);
    void setSelHangingIndent(int twips);

    // Prints the selection, or everything when nothing is selected.
    void printTo(QPrinter& printer) const;

private:
    QString defaultFontName_;
};

}  // namespace platform
