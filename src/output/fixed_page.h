#pragma once
// What the fixed task-order and contact-sheet pages share: a child window of
// the main window with a toolbar (打印, 退出), a grey viewport and a white page
// of labels and ruled lines placed in twips, a vertical scroll bar glued to
// the page's right edge, and printing of the page one twip for one twip.
//
// Callers fill the page through its control arrays (Label1(i), Label2(i),
// Text1(i)); an index the page does not have gives null.
#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

#include "app/child_window.h"
#include "output/text_fit.h"

class QPrinter;
class QScrollBar;
class QToolBar;

namespace output {

// A caption or value field; its design place in twips is what printing uses.
class PageLabel : public QLabel {
public:
    PageLabel(QWidget* page, const QString& name);

    // Shows the text as `placed` sets it (wrapped and smaller) or, when it
    // fits as it stands, as designed.
    void showPlaced(const PlacedText& placed);
    // What a message calls the field; empty for a caption.
    QString fieldName;
    // Whether the value stops the print when it fits at no size down to
    // kSmallestTextPoints: so for a text the user can shorten in the window
    // that filled the page. Any other goes on shrinking, down to
    // kSmallestPrintedPoints, and prints.
    bool mayStopPrint = true;

    // Places the label; a width or height of 0 takes the rest of the page's
    // width or three lines of the font.
    void setTwipGeometry(int left, int top, int width = 0, int height = 0);
    void setTwipTop(int top) { setTwipGeometry(left_, top, width_, height_); }
    int twipLeft() const { return left_; }
    int twipTop() const { return top_; }
    int twipWidth() const { return width_; }
    int twipHeight() const { return height_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    PlacedText placed_;
};

// A ruled line from (x1, y1) to (x2, y2) in twips, `border` pixels wide.
class PageLine : public QWidget {
public:
    PageLine(QWidget* page, const QString& name, int x1, int y1, int x2, int y2, int border = 1);
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    int border() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int x1_, y1_, x2_, y2_, border_;
};

// A multi-line text box of the page.
class PageText : public QPlainTextEdit {
public:
    PageText(QWidget* page, const QString& name);
    void setTwipGeometry(int left, int top, int width, int height);
    int twipLeft() const { return left_; }
    int twipTop() const { return top_; }
    int twipWidth() const { return width_; }
    int twipHeight() const { return height_; }
    // The font the box was designed with; a long text shows and prints smaller.
    QFont designFont;
    QString fieldName;
    // As a value field's.
    bool mayStopPrint = true;

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// How one press of 打印 ended; TooLong: a text fits its box at no size, nothing printed.
enum class PagePrint { Printed, Cancelled, Failed, TooLong };

// One label of a design table.
struct LabelSpec {
    int index = 0;
    const char* text = "";
    int left = 0;
    int top = 0;
    double size = 9;
    bool bold = false;
    bool italic = false;
    int width = 0;
    int height = 0;
};

struct LineSpec {
    int index = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int border = 1;
};

class FixedPage : public app::ChildWindow {
public:
    // `name` is the window's name, `caption` its title; the page's size is in twips.
    FixedPage(const QString& name, const QString& caption, QSize pageTwips, QWidget* parent = nullptr);
    ~FixedPage() override;

    PageLabel* Label1(int index) const;
    PageLabel* Label2(int index) const;
    PageText* Text1(int index) const;
    PageLine* Line1(int index) const;
    const std::map<int, PageLabel*>& label1s() const { return label1_; }
    const std::map<int, PageLabel*>& label2s() const { return label2_; }

    QWidget* page() const { return Picture2; }
    QSize pageTwips() const { return pageTwips_; }

    // Toolbar buttons are told by their keys, "打印" and "退出".
    void Toolbar1_ButtonClick(const QString& key);
    void VScroll1_Change();
    void Form_Resize();

    // Prints the page after the printer dialog; nothing when it is cancelled,
    // or when a text is too long for its box (the user is told which).
    PagePrint printPage();
    QPrinter& printer();

    // Where a value field's or a text box's text prints on paper whose
    // printable area ends `paperRight` twips from its left edge. A text that
    // fits its box prints at its place as designed. A longer one is wrapped
    // at its box's width and set smaller until it fits: a text box's box is
    // its own; a value's is its own ruled cell of the printed rules (see
    // PlaceValue).
    PlacedText placeValue(const PageLabel* value, double paperRight) const;
    PlacedText placeText(const PageText* box) const;
    // Shows every value field and text box as it prints.
    void showPlacedTexts();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // What 打印 does; the pages that log their prints add to it.
    virtual void Print_Click();

    // Building the page from design tables.
    PageLabel* addLabel(std::map<int, PageLabel*>& array, const QString& arrayName, const LabelSpec& spec,
                        const QString& fontName, const QColor& colour);
    void addLabel1s(std::initializer_list<LabelSpec> specs, const QColor& colour = Qt::black,
                    const QString& fontName = QStringLiteral("宋体"));
    void addLabel2s(std::initializer_list<LabelSpec> specs, const QColor& colour,
                    const QString& fontName = QStringLiteral("宋体"));
    void addLines(std::map<int, PageLine*>& array, const QString& arrayName, std::initializer_list<LineSpec> specs);
    PageText* addText1(int index, int left, int top, int width, int height, const QFont& font, const QColor& colour);
    // Sets `lead`, a gap of `blanks` blanks (or other `fill` characters) to
    // write in by hand and `close`; fewer where this font's would carry
    // `close` past the twip `right` (off the ruled frame, or off the paper).
    void setGapText(PageLabel* label, const QString& lead, int blanks, const QString& close, int right,
                    QChar fill = QLatin1Char(' '));
    // Keeps the ink of every printed caption off the rules of the ruled cell
    // it sits in (beside, above and below it) and off the value field after
    // it on its line. A caption whose ink would touch a rule beside it is set
    // `clearance` twips inside its cell: moved left within it, then set half
    // a point smaller at a time until it fits; one whose ink would touch the
    // rule above or below it is moved down or up, then set smaller, the same
    // way. A value field its caption's ink would touch starts `clearance`
    // after the caption. Captions and fields whose ink touches nothing keep
    // their places. Run once the captions and printed rules are in place.
    void keepCaptionsClear(int clearance);
    // Names the value fields and text boxes for the message about a text too long.
    void nameFields(std::initializer_list<std::pair<int, const char*>> values,
                    std::initializer_list<std::pair<int, const char*>> boxes = {});

    // The line array that printing draws (Line1 unless a page says otherwise).
    void setPrintedLines(const std::map<int, PageLine*>* lines) { printedLines_ = lines; }

    QToolBar* Toolbar1 = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    std::map<int, PageLabel*> label1_;
    std::map<int, PageLabel*> label2_;
    std::map<int, PageText*> text1_;
    std::map<int, PageLine*> line1_;
    std::map<int, PageLine*> line2_;
    std::map<int, PageLine*> line3_;

private:
    void wire();
    void showPlacedText(PageText* box) const;
    QSize pageTwips_;
    const std::map<int, PageLine*>* printedLines_ = &line1_;
    std::unique_ptr<QPrinter> printer_;
};

// Opens the page's single instance maximised in the main window and brings it
// to the front; the caller goes on at once.
void ShowPageMaximized(QWidget* page);

}  // namespace output
