/*
 * Base for pages whose texts, boxes and rules sit at fixed twip positions and are both shown on
 * screen and printed. A derived page fills index-keyed maps through the add functions, names the
 * map of rules that prints, and calls showPlacedTexts after changing its values. Screen and paper
 * share the routines that place a text, so sizes and line breaks are decided in one place. A
 * toolbar click reaches the virtual Print_Click and from there printPage, which places and checks
 * the texts before it draws. The controls sit on the white sheet Picture2, which scrolls inside
 * the grey viewport Picture1.
 */
#include "output/fixed_page.h"

#include <QAction>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/child_window.h"
#include "app/prompts.h"
#include "output/task_order_page_rules.h"
#include "platform/fonts.h"
#include "platform/page_painter.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"

namespace output {

using platform::Twips;

namespace {

const QString kPrint = QStringLiteral("打印");
const QString kExit = QStringLiteral("退出");

// A twip is 1/1440 inch. Across and down are converted separately, because the two screen
// resolutions can differ.
int px(int twips) { return Twips::toPixelsX(twips); }
int py(int twips) { return Twips::toPixelsY(twips); }

// Looks up without inserting. An absent index gives null, which a caller has to test unless it
// knows that the control was added.
template <class T>
T* member(const std::map<int, T*>& array, int index) {
    const auto it = array.find(index);
    return it == array.end() ? nullptr : it->second;
}

}  // namespace

// Plain text keeps QLabel from reading markup in a value; zero margin and indent put the text
// right at the label's corner, where the twip position says it is.
PageLabel::PageLabel(QWidget* page, const QString& name) : QLabel(page) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
}

// Keeps the design values as given and derives the pixels from them. A width of 0 or less reaches
// to the parent's right edge; a height of 0 or less takes three lines of the current font, so the
// font has to be set before this call.
void PageLabel::setTwipGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const int w = width > 0 ? px(width) : std::max(1, (parentWidget() ? parentWidget()->width() : 0) - px(left));
    const int h = height > 0 ? py(height) : QFontMetrics(font()).height() * 3;
    setGeometry(px(left), py(top), w, h);
}

// Switches between the plain QLabel look and lines that were placed. left_ and top_ keep the
// design position even when `placed` moves the text, so the next placing starts from the design
// again.
void PageLabel::showPlaced(const PlacedText& placed) {
    placed_ = placed;
    if (placed.asDesigned) {
        setTwipGeometry(left_, top_, width_, height_);
    } else {
        const int width = parentWidget() ? parentWidget()->width() - px(int(placed.left)) : px(width_);
        const double height = placed.lines.size() * PrintedLineHeight(placed.font);
        // The height is rounded up and gets one pixel more, so that the last line is not cut. The
        // width can run to the page's edge because the lines are already broken.
        setGeometry(px(int(placed.left)), py(int(placed.top)), std::max(1, width), py(int(std::ceil(height))) + 1);
    }
    update();
}

void PageLabel::paintEvent(QPaintEvent* event) {
    if (placed_.asDesigned) {
        QLabel::paintEvent(event);
        return;
    }
    // Drawn in twips, unhinted, so that the lines break on screen where they do on paper.
    QPainter p(this);
    p.scale(Twips::toPixelsXF(1), Twips::toPixelsYF(1));
    QFont font = placed_.font;
    // One painter unit is now a twip, so the size in units is points times 20: a 12-point font
    // gets 240.
    font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * Twips::perPoint))));
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(palette().color(QPalette::WindowText));
    const double pitch = PrintedLineHeight(placed_.font);
    const double ascent = QFontMetricsF(font).ascent();
    for (qsizetype i = 0; i < placed_.lines.size(); ++i)
        p.drawText(QPointF(0, i * pitch + ascent), placed_.lines[i]);
}

PageLine::PageLine(QWidget* page, const QString& name, int x1, int y1, int x2, int y2, int border)
    : QWidget(page), x1_(x1), y1_(y1), x2_(x2), y2_(y2), border_(std::max(1, border)) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The ends may come in either order. The box grows by the border to the right and down, the
    // sides on which paintEvent adds the thickness of a straight rule.
    const QRect box = QRect(QPoint(px(std::min(x1, x2)), py(std::min(y1, y2))),
                            QPoint(px(std::max(x1, x2)), py(std::max(y1, y2))));
    setGeometry(box.adjusted(0, 0, border_, border_));
}

void PageLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Converted exactly as in the constructor, so that the line starts at the widget's own corner.
    const QPoint origin(px(std::min(x1_, x2_)), py(std::min(y1_, y2_)));
    const QPointF a = QPointF(px(x1_), py(y1_)) - origin;
    const QPointF b = QPointF(px(x2_), py(y2_)) - origin;
    // Compared in pixels: a line whose ends round to the same row or column counts as straight.
    // From (0,0) to (500,0) with border 1 it becomes a filled rectangle of 501 by 1.
    if (a.x() == b.x() || a.y() == b.y()) {
        p.fillRect(QRectF(a, b).normalized().adjusted(0, 0, border_, border_), Qt::black);
        return;
    }
    p.setPen(QPen(Qt::black, border_));
    p.drawLine(a, b);
}

PageText::PageText(QWidget* page, const QString& name) : QPlainTextEdit(page) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

// A box has no fallback size as a label has: width and height must be given.
void PageText::setTwipGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(px(left), py(top), px(width), py(height));
}

FixedPage::FixedPage(const QString& name, const QString& caption, QSize pageTwips, QWidget* parent)
    : app::ChildWindow(parent, app::Frame::Resizable), pageTwips_(pageTwips) {
    setObjectName(name);
    setWindowTitle(caption);

    Toolbar1 = app::named<QToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const QString& key : {kPrint, kExit}) {
        QAction* button = Toolbar1->addAction(key);
        // The key doubles as the object name, which wire reads back to tell the buttons apart.
        button->setObjectName(key);
    }

    Picture1 = app::named<QWidget>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture1->setPalette(grey);

    Picture2 = app::named<QWidget>(Picture1, QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    Picture2->setPalette(white);
    Picture2->setFont(platform::NamedFont(QStringLiteral("宋体"), 9));
    Picture2->resize(px(pageTwips.width()), py(pageTwips.height()));

    VScroll1 = app::named<QScrollBar>(Picture1, QStringLiteral("VScroll1"), Qt::Vertical);
    // The bar counts in twips: a step of 90 is 6 pixels at 96 dpi.
    VScroll1->setSingleStep(90);
    VScroll1->setPageStep(300);

    resize(px(pageTwips.width()) + 60, 600);
    // Comes last, as it needs the toolbar's actions and the scroll bar made above.
    wire();
}

void FixedPage::wire() {
    for (QAction* button : Toolbar1->actions()) {
        const QString key = button->objectName();
        connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    // A drag can raise both signals. The handler sets an absolute position, so running it twice
    // gives the same place.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Change(); });
}

// Defined where QPrinter is a complete type, as destroying printer_ needs. The pointers in the
// maps own nothing; Qt deletes the controls with their parent Picture2.
FixedPage::~FixedPage() = default;

PageLabel* FixedPage::Label1(int index) const { return member(label1_, index); }
PageLabel* FixedPage::Label2(int index) const { return member(label2_, index); }
PageText* FixedPage::Text1(int index) const { return member(text1_, index); }
PageLine* FixedPage::Line1(int index) const { return member(line1_, index); }

// The font goes in before the geometry, since a height not given is measured from it. Use an index
// once per map: a second label would take the first one's entry while both stayed on the sheet.
PageLabel* FixedPage::addLabel(std::map<int, PageLabel*>& array, const QString& arrayName, const LabelSpec& spec,
                               const QString& fontName, const QColor& colour) {
    auto* label = new PageLabel(Picture2, QStringLiteral("%1(%2)").arg(arrayName).arg(spec.index));
    QFont font = platform::NamedFont(fontName, spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(QString::fromUtf8(spec.text));
    label->setTwipGeometry(spec.left, spec.top, spec.width, spec.height);
    array[spec.index] = label;
    return label;
}

// Sets `lead`, a run of `fill` and `close`, with the run cut so that the text ends by `right`.
// `lead` and `close` stay whole; if they use up the room, the run is empty.
void FixedPage::setGapText(PageLabel* label, const QString& lead, int blanks, const QString& close, int right,
                           QChar fill) {
    // Widths in twips at the label's point size, measured at a large pixel
    // size so that hinting does not round them.
    QFont font = label->font();
    // Read before setPixelSize, after which pointSizeF returns -1.
    const qreal points = font.pointSizeF();
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    // An advance of 500 at 1000 pixels is half an em; at 10 points that makes 0.5 * 10 * 20 = 100
    // twips.
    const auto twips = [&](const QString& text) { return metrics.horizontalAdvance(text) / 1000 * points * 20; };
    const qreal room = right - label->twipLeft() - twips(lead) - twips(close);
    // With 1050 twips of room and a fill 100 wide, 10 fit, even if 30 blanks are asked for. The
    // lower bound of 1 prevents a division by zero.
    const int fit = std::max(0, int(room / std::max<qreal>(twips(QString(fill)), 1)));
    label->setText(lead + QString(std::min(blanks, fit), fill) + close);
}

// Gets captions off the printed rules, then values off the captions, in three passes: across,
// down, values. Each pass works on the fonts and positions the one before it left, so their order
// matters. Captions, values and rules have to exist already, and printedLines_ has to name the
// rules; slanted lines are ignored.
void FixedPage::keepCaptionsClear(int clearance) {
    struct Rule {
        int x, top, bottom;
    };
    // Level rules: where each lies down the page, and its ends.
    struct Level {
        int y, left, right;
    };
    std::vector<Rule> rules;
    std::vector<Level> levels;
    for (const auto& [index, line] : *printedLines_) {
        if (line->x1() == line->x2())
            rules.push_back({line->x1(), std::min(line->y1(), line->y2()), std::max(line->y1(), line->y2())});
        else if (line->y1() == line->y2())
            levels.push_back({line->y1(), std::min(line->x1(), line->x2()), std::max(line->x1(), line->x2())});
    }
    // Stands for no rule on that side, negated for left and above.
    constexpr int kNone = std::numeric_limits<int>::max();
    // The rules either side of x on the line through y: at or left of x, and right of it.
    const auto cellAt = [&rules](int x, double y) {
        int left = -kNone;
        int right = kNone;
        for (const Rule& r : rules) {
            if (r.top >= y || r.bottom <= y)
                continue;
            if (r.x <= x)
                left = std::max(left, r.x);
            else
                right = std::min(right, r.x);
        }
        return std::pair(left, right);
    };
    // The level rules above and below the ink `ink` among those reaching across it.
    const auto rowAt = [&levels](const QRectF& ink) {
        int above = -kNone;
        int below = kNone;
        for (const Level& r : levels) {
            if (r.left >= ink.right() || r.right <= ink.left())
                continue;
            if (r.y <= ink.center().y())
                above = std::max(above, r.y);
            else
                below = std::min(below, r.y);
        }
        return std::pair(above, below);
    };
    // A caption's line is one em high.
    const auto em = [](const PageLabel* label) { return label->font().pointSizeF() * 20; };
    const auto middle = [&em](const PageLabel* label) { return label->twipTop() + em(label) / 2; };

    constexpr double kSmallestPoints = 6;
    for (const auto& [index, caption] : label1_) {
        const QString text = caption->text();
        if (text.isEmpty())
            continue;
        const auto [leftRule, rightRule] = cellAt(caption->twipLeft(), middle(caption));
        // Shifted across only, because this pass compares nothing but x.
        const QRectF ink = PrintedInk(caption->font(), text).translated(caption->twipLeft(), 0);
        const bool touches = !ink.isEmpty() && ((leftRule != -kNone && ink.left() <= leftRule) ||
                                                (rightRule != kNone && ink.right() >= rightRule));
        if (!touches)
            continue;
        // With no rule on the left the caption's own place is the limit, so it cannot move left
        // and can only be set smaller.
        const int from = leftRule == -kNone ? caption->twipLeft() : leftRule + clearance;
        const int to = rightRule == kNone ? kNone : rightRule - clearance;
        QFont font = caption->font();
        double width = PrintedTwips(font, text);
        // Goes down half a point at a time and not below 6: from 10.5 the last size tried is 6.0.
        while (width > to - from && font.pointSizeF() - 0.5 >= kSmallestPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            width = PrintedTwips(font, text);
        }
        if (font != caption->font())
            caption->setFont(font);
        // Moves no further than needed. With rules at 6015 and 7380 and a clearance of 30, a
        // caption at 6240 that is 1200 wide goes to 7350 - 1200 = 6150. If it is still too wide at
        // the smallest size, max keeps the left side clear and the excess falls on the right.
        const int left = std::max(from, std::min(caption->twipLeft(), int(std::floor(to - width))));
        caption->setTwipGeometry(left, caption->twipTop(), caption->twipWidth(), caption->twipHeight());
    }

    // The same up and down: a caption whose ink would touch the rule above or
    // below it moves down or up within its cell, then is set smaller.
    for (const auto& [index, caption] : label1_) {
        const QString text = caption->text();
        if (text.isEmpty())
            continue;
        // Measured anew, since the pass above may have changed the font and the left edge.
        const QRectF ink = PrintedInk(caption->font(), text).translated(caption->twipLeft(), caption->twipTop());
        if (ink.isEmpty())
            continue;
        const auto [above, below] = rowAt(ink);
        if (!((above != -kNone && ink.top() <= above) || (below != kNone && ink.bottom() >= below)))
            continue;
        const double from = above == -kNone ? -kNone : above + clearance;
        const double to = below == kNone ? kNone : below - clearance;
        QFont font = caption->font();
        QRectF own = PrintedInk(font, text);  // from the caption's corner
        while (own.height() > to - from && font.pointSizeF() - 0.5 >= kSmallestPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            own = PrintedInk(font, text);
        }
        if (font != caption->font())
            caption->setFont(font);
        // Solved for the ink, then turned back into the corner. With the corner at 1200, ink from
        // 30 below it and 180 high, and a limit of 1380, the ink top moves from 1230 to 1200 and
        // the corner to 1170.
        const double inkTop = std::max(from, std::min(caption->twipTop() + own.top(), to - own.height()));
        caption->setTwipGeometry(caption->twipLeft(), int(std::lround(inkTop - own.top())), caption->twipWidth(),
                                 caption->twipHeight());
    }

    for (const auto& [index, value] : label2_) {
        int start = value->twipLeft();
        for (const auto& [i, caption] : label1_) {
            // Captions on the value's line, left of it in the same cell.
            if (caption->text().isEmpty() || caption->twipLeft() >= value->twipLeft() ||
                std::abs(caption->twipTop() - value->twipTop()) >= em(caption) ||
                cellAt(caption->twipLeft(), middle(caption)).second <= value->twipLeft())
                continue;
            // The value's text comes with each print: its ink is taken to start at its place.
            const QRectF ink = PrintedInk(caption->font(), caption->text());
            // A caption whose ink stops short of the value leaves it where it is.
            if (ink.isEmpty() || caption->twipLeft() + ink.right() < value->twipLeft())
                continue;
            const double end = caption->twipLeft() + PrintedTwips(caption->font(), caption->text());
            // The caption reaching furthest decides. One at 750 that is 700 wide ends at 1450, so
            // with a clearance of 30 a value at 1425 starts at 1480.
            start = std::max(start, int(std::ceil(end)) + clearance);
        }
        // The width is kept, so the value's right end moves along with its start.
        if (start != value->twipLeft())
            value->setTwipGeometry(start, value->twipTop(), value->twipWidth(), value->twipHeight());
    }
}

void FixedPage::addLabel1s(std::initializer_list<LabelSpec> specs, const QColor& colour, const QString& fontName) {
    for (const LabelSpec& spec : specs)
        addLabel(label1_, QStringLiteral("Label1"), spec, fontName, colour);
}

void FixedPage::addLabel2s(std::initializer_list<LabelSpec> specs, const QColor& colour, const QString& fontName) {
    // Taken by copy, because the placeholder is written into it.
    for (LabelSpec spec : specs) {
        spec.text = "Label2";
        addLabel(label2_, QStringLiteral("Label2"), spec, fontName, colour);
    }
}

// The caller picks the map, so a page can keep several sets of lines; the set behind printedLines_
// is the one printed and respected when values are placed.
void FixedPage::addLines(std::map<int, PageLine*>& array, const QString& arrayName,
                         std::initializer_list<LineSpec> specs) {
    for (const LineSpec& s : specs)
        array[s.index] = new PageLine(Picture2, QStringLiteral("%1(%2)").arg(arrayName).arg(s.index), s.x1, s.y1, s.x2,
                                      s.y2, s.border);
}

PageText* FixedPage::addText1(int index, int left, int top, int width, int height, const QFont& font,
                              const QColor& colour) {
    auto* box = new PageText(Picture2, QStringLiteral("Text1(%1)").arg(index));
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
    // Kept apart from the box's own font, which showPlacedText changes: placing always starts from
    // the design size.
    box->designFont = font;
    // Text and geometry are set before textChanged is connected, so the placeholder is not placed
    // in a box that has no size yet.
    box->setPlainText(QStringLiteral("Text1\n"));
    box->setTwipGeometry(left, top, width, height);
    text1_[index] = box;
    // The box shows a long text in the size it prints in.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box] { showPlacedText(box); });
    return box;
}

// These names appear in the message about texts too long to print; a control without one is listed
// by its object name.
void FixedPage::nameFields(std::initializer_list<std::pair<int, const char*>> values,
                           std::initializer_list<std::pair<int, const char*>> boxes) {
    for (const auto& [index, name] : values)
        if (PageLabel* value = Label2(index))
            value->fieldName = QString::fromUtf8(name);
    for (const auto& [index, name] : boxes)
        if (PageText* box = Text1(index))
            box->fieldName = QString::fromUtf8(name);
}

// A text that may stop the print shrinks no further than kSmallestTextPoints, as the user can be
// asked to shorten it; the others go by kSmallestPrintedPoints.
PlacedText FixedPage::placeText(const PageText* box) const {
    return PlaceInBox(box->toPlainText(), box->designFont,
                      QRectF(box->twipLeft(), box->twipTop(), box->twipWidth(), box->twipHeight()),
                      box->mayStopPrint ? kSmallestTextPoints : kSmallestPrintedPoints);
}

PlacedText FixedPage::placeValue(const PageLabel* value, double paperRight) const {
    // An empty value needs no search: it is one empty line at its design place.
    if (value->text().isEmpty())
        return {double(value->twipLeft()), double(value->twipTop()), value->font(), {QString()}};
    PageAround around;
    // Paper narrower than the design limits the value as well: 11925 of page on 11000 of paper
    // gives 11000.
    around.width = std::min<double>(paperRight, pageTwips_.width());
    around.height = pageTwips_.height();
    for (const auto& [index, rule] : *printedLines_)
        around.rules.push_back({double(rule->x1()), double(rule->y1()), double(rule->x2()), double(rule->y2())});
    // The other texts that print: shown captions and filled values.
    const auto add = [&around](const PageLabel* label) {
        // Passes design positions, not placed ones, so the result does not depend on the order in
        // which values are placed.
        around.texts.push_back({label->text(), label->font(), double(label->twipLeft()), double(label->twipTop())});
    };
    // isHidden reports an explicit hide; isVisible would also be false for captions of a window
    // not shown yet.
    for (const auto& [index, caption] : label1_)
        if (!caption->isHidden() && !caption->text().isEmpty())
            add(caption);
    // The value itself is left out, or it would count among its own surroundings.
    for (const auto& [index, other] : label2_)
        if (other != value && !other->text().isEmpty())
            add(other);
    return PlaceValue({value->text(), value->font(), double(value->twipLeft()), double(value->twipTop())},
                      value->twipWidth(), around, value->mayStopPrint ? kSmallestTextPoints : kSmallestPrintedPoints);
}

// A value is placed with regard to the others, so a change to one means redoing them all. The
// boxes are redone too, since a changed mayStopPrint raises no textChanged.
void FixedPage::showPlacedTexts() {
    for (const auto& [index, value] : label2_)
        value->showPlaced(placeValue(value, pageTwips_.width()));
    for (const auto& [index, box] : text1_)
        showPlacedText(box);
}

void FixedPage::showPlacedText(PageText* box) const {
    const QFont font = placeText(box).font;
    // Compared first, so that a keystroke which keeps the size does not set the font again. A
    // shortened text grows back, as placeText starts from designFont.
    if (font != box->font())
        box->setFont(font);
}

void FixedPage::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

void FixedPage::Form_Resize() {
    const int toolbarHeight = Toolbar1->sizeHint().height();
    const int viewportHeight = height() - toolbarHeight - py(30);
    // Minimised, or too low for the toolbar: leave everything where it is.
    if (viewportHeight < 0 || width() <= 0)
        return;
    Toolbar1->setGeometry(0, 0, width(), toolbarHeight);
    Picture1->setGeometry(0, toolbarHeight + py(15), width(), viewportHeight);
    // The offset is negative when the window is narrower than the page, which is then cut equally
    // on both sides. Each layout puts the page back to its top, matching the scroll value 0 set
    // below.
    Picture2->move((Picture1->width() - Picture2->width()) / 2, 0);
    VScroll1->setGeometry(Picture2->x() + Picture2->width(), 0, VScroll1->sizeHint().width(), Picture1->height());

    // A viewport taller than the page gives a negative range: scrolling then
    // moves the page down, the thumb still starting at the top.
    const int range = pageTwips_.height() - Twips::fromPixelsY(Picture1->height());
    // Otherwise the new range or value could run VScroll1_Change halfway through this setup.
    const QSignalBlocker quiet(VScroll1);
    VScroll1->setInvertedAppearance(range < 0);
    VScroll1->setInvertedControls(range < 0);
    VScroll1->setRange(std::min(0, range), std::max(0, range));
    VScroll1->setValue(0);
}

// The sign carries both cases: 3380 moves the page up by that many twips, -1620 moves it down by
// 1620.
void FixedPage::VScroll1_Change() { Picture2->move(Picture2->x(), -py(VScroll1->value())); }

void FixedPage::Toolbar1_ButtonClick(const QString& key) {
    // Print_Click is virtual, so a derived page that logs its prints is reached from here too.
    if (key == kPrint)
        Print_Click();
    else if (key == kExit)
        app::CloseWindow(this);
}

// Reports a failed start only: a cancel needs no message, and printPage itself tells of texts that
// are too long.
void FixedPage::Print_Click() {
    if (printPage() == PagePrint::Failed)
        app::Inform(QStringLiteral("打印机无法开始打印"));
}

// Made at the first print and then kept, so that later prints hand the dialog the same device.
QPrinter& FixedPage::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

PagePrint FixedPage::printPage() {
    QPrinter& device = printer();
    device.setDocName(windowTitle());
    if (!platform::PrinterDialog::exec(device, this))
        return PagePrint::Cancelled;

    // Starts once the dialog is closed. Held in an optional so that it can end before the too-long
    // message opens.
    std::optional<platform::WaitCursor> wait(std::in_place);
    platform::PagePainter painter(&device);
    // Has to precede scaleWidth below, which placeValue takes in twips.
    painter.setScaleMode(platform::ScaleMode::Twip);
    // Every text inside its box, or nothing printed: no text is cut short on
    // paper. Only a text the user can shorten stops the print.
    struct Placed {
        QString name;
        PlacedText text;
        bool mayStopPrint = true;
    };
    const auto nameOf = [](const QString& field, const QObject* control) {
        return field.isEmpty() ? control->objectName() : field;
    };
    std::vector<Placed> texts;
    // Values are placed again here, because the chosen paper may be narrower than the page width
    // used for the screen.
    for (const auto& [index, label] : label2_)
        texts.push_back(
            {nameOf(label->fieldName, label), placeValue(label, painter.scaleWidth()), label->mayStopPrint});
    for (const auto& [index, box] : text1_)
        if (!box->isHidden())
            texts.push_back({nameOf(box->fieldName, box), placeText(box), box->mayStopPrint});
    QStringList tooLong;
    // A text that does not fit but may not stop the print stays out of the list and is printed as
    // placed. Fields sharing a name are listed once.
    for (const Placed& placed : texts)
        if (!placed.text.fits && placed.mayStopPrint && !tooLong.contains(placed.name))
            tooLong << placed.name;
    if (!tooLong.isEmpty()) {
        wait.reset();
        app::Inform(TooLongToPrintMessage(tooLong));
        return PagePrint::TooLong;
    }
    for (const auto& [index, line] : *printedLines_)
        painter.line(line->x1(), line->y1(), line->x2(), line->y2());
    // Hidden captions (tick marks not shown) stay off the paper; value fields always print.
    for (const auto& [index, label] : label1_)
        if (!label->isHidden())
            PrintPlaced(painter, {double(label->twipLeft()), double(label->twipTop()), label->font(), {label->text()}});
    for (const Placed& placed : texts)
        PrintPlaced(painter, placed.text);
    painter.endDoc();
    // A run that yields no page counts as failed too, so a caller that logs successful prints does
    // not log it.
    return !painter.failed() && painter.pageCount() > 0 ? PagePrint::Printed : PagePrint::Failed;
}

// Inside an MDI area the page's parent is the frame, and that is what gets maximised and
// activated. A page without such a parent is just shown at its own size. Null is accepted and does
// nothing.
void ShowPageMaximized(QWidget* page) {
    if (!page)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget())) {
        sub->showMaximized();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    page->show();
}

}  // namespace output
