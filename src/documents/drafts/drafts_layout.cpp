// The panels follow the window's size: the regions in the window, then the
// header, the routing panel and the two content panels inside themselves.
// Sizes are reckoned in twips, as the rules in drafts_rules.h are.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "documents/drafts/drafts_window.h"
#include "documents/html_view.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace drafts_labels;

namespace {

using platform::Twips;

// Both helpers read the widget's current pixel size, so a caller has to place a widget before
// measuring it.
int W(const QWidget* w) { return Twips::fromPixelsX(w->width()); }
int H(const QWidget* w) { return Twips::fromPixelsY(w->height()); }

constexpr int kTopBarHeight = 525;
constexpr int kLeftWidth = 3165;
constexpr int kHeaderLeft = 3150;
constexpr int kHeaderTop = 540;
constexpr int kHeaderHeight = 2805;  // the attachment strip shows two whole rows
constexpr int kTabLeft = 3180;
constexpr int kTabHeight = 525;

}  // namespace

void frmXZ文件草稿箱New::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    LayOutWindow();
}

// The floor is on the width alone: the height passed to expandedTo is 0, so the base class's
// height stands. Header and tools begin at the same left edge, so the wider of the two decides.
QSize frmXZ文件草稿箱New::minimumSizeHint() const {
    QSize least = app::ChildWindow::minimumSizeHint();
    if (!Command13)  // not built yet
        return least;
    // The last box of the header (紧急程度 with its arrow) and the last
    // button of the tool row (格式调整), each with its margin to the edge.
    const int header = Picture8[4]->geometry().right() + 1 + Twips::toPixelsX(45);
    // QRect::right() is x + width - 1, so the + 1 gives the true outer edge: a button at x 100, 50
    // wide, has right() 149 and ends at 150.
    const int tools = Command13->geometry().right() + 1 + Twips::toPixelsX(60 + 60);
    return least.expandedTo(QSize(Twips::toPixelsX(kHeaderLeft) + std::max(header, tools), 0));
}

void frmXZ文件草稿箱New::LayOutWindow() {
    // A resize can arrive before the child widgets exist; the status bar stands for all of them
    // here, so it must not be created before the others that this method places.
    if (!StatusBar1)
        return;
    // Everything below is reckoned from w, h and the status bar's hinted height. The order matters
    // where a later line measures a panel placed by an earlier one.
    const int w = W(this);
    const int h = H(this);
    const int status = Twips::fromPixelsY(StatusBar1->sizeHint().height());
    StatusBar1->setGeometry(0, height() - StatusBar1->sizeHint().height(), width(), StatusBar1->sizeHint().height());
    Twips::place(Picture4[0], 0, 0, w, kTopBarHeight);
    Twips::place(Picture4[1], 0, kTopBarHeight, kLeftWidth, h - kTopBarHeight - status);
    // The action links stand at the right end of the top bar.
    int right = w - 120;
    // Runs from the last action to the first, so kExit stands outermost. With w = 15000 and a
    // 600-wide label, right goes 14880, 14280 for its left edge, then 14160 as the right end of
    // the next one.
    for (int i = drafts_labels::kDraftActionCount - 1; i >= 0; --i) {
        QLabel* action = Label4[DraftAction(i)];
        const int width = Twips::fromPixelsX(action->sizeHint().width()) + 60;
        right -= width;
        Twips::place(action, right, 150, width, 300);
        right -= 120;
    }
    // The tree's height comes from Picture4[1], which must already have its new size; otherwise
    // the tree would lag one resize behind.
    Twips::place(TreeView2, 60, 420, kLeftWidth - 120, H(Picture4[1]) - 420 - 60);

    Twips::place(Picture10, kHeaderLeft, kHeaderTop, w - kHeaderLeft, kHeaderHeight);
    const int tabTop = h - status - kTabHeight;
    Twips::place(Picture11, kTabLeft, tabTop, w - kTabLeft - 60, kTabHeight);
    // The routing panel takes the place of header, content and tab bar together: its bottom is
    // tabTop + 495, 30 short of the tab bar's own bottom edge.
    Twips::place(Routing, kHeaderLeft, kHeaderTop, w - kHeaderLeft, tabTop - kHeaderTop + kTabHeight - 30);
    const int contentTop = kHeaderTop + kHeaderHeight + 30;
    Twips::place(Picture6, kHeaderLeft, contentTop, w - kHeaderLeft - 60, tabTop - contentTop);
    // Copied in pixels from the panel just placed, so both content panels cover exactly the same
    // area.
    Picture9->setGeometry(Picture6->geometry());
}

void frmXZ文件草稿箱New::LayOutHeader() {
    const int w = W(Picture10);
    const int shapeLeft = Twips::fromPixelsX(Shape2->x());
    Twips::place(Shape2, shapeLeft, Twips::fromPixelsY(Shape2->y()), w - shapeLeft - 45, H(Shape2));
    const int gridWidth = W(Shape2) - 45;
    Twips::place(MSFlexGrid1, shapeLeft + 22, Twips::fromPixelsY(MSFlexGrid1->y()), gridWidth, H(MSFlexGrid1));
    MSFlexGrid1->setColWidth(0, 165);
    // Column 1 takes the width that is left: 2270 is held back, of which column 0 uses 165 and
    // 2105 remains for the further columns.
    MSFlexGrid1->setColWidth(1, gridWidth - 2270);
    const int labelWidth = W(Label1[kChosenName]);
    const NameLabelPlace place = PlaceNameLabel(w, labelWidth);
    Label1[kChosenName]->move(Twips::toPixelsX(place.left), Label1[kChosenName]->y());
    Label1[kChosenName]->setAlignment((place.alignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

void frmXZ文件草稿箱New::LayOutRichText() {
    const int w = W(Picture6);
    const int h = H(Picture6);
    const RichTextPlace place = PlaceRichText(richPage_, w, h);
    // The page scrolls under a bar that is shown only while it is cut off.
    HScroll1->setVisible(place.scrollShown);
    int left = place.left;
    if (place.scrollShown) {
        // The range is set before the value is read below, because narrowing it clamps the value;
        // the box is then placed by an offset that the bar can really have.
        HScroll1->setRange(0, place.scrollMax);
        HScroll1->setPageStep(qMax(1, w - 120));
        Twips::place(HScroll1, 60, kRichTextTop + place.height, w - 120, kScrollBarHeight);
        left -= HScroll1->value();
    } else {
        // Back to 0, so that the page starts at its left edge when the bar is next needed.
        HScroll1->setValue(0);
    }
    Twips::place(Text3, left, kRichTextTop, place.width, place.height);
    // At the bottom of the stacking order, a page wider than the panel slides beneath its sibling
    // widgets instead of over them.
    Text3->lower();
    const QRect content = Picture6->geometry();
    Picture1->move(content.x() + (content.width() - Picture1->width()) / 2,
                   content.y() + (content.height() - Picture1->height()) / 2);
}

void frmXZ文件草稿箱New::LayOutHtml() {
    const int w = W(Picture9);
    const int h = H(Picture9);
    Twips::place(Picture20, w - kHtmlStripWidth, 0, kHtmlStripWidth, h);
    Twips::place(HScroll2, 0, h - kScrollBarHeight, w - kHtmlStripWidth, kScrollBarHeight);
    const HtmlPlace place = PlaceHtmlView(browserWidth_, w, h);
    HScroll2->setVisible(place.scrollShown);
    const int left = place.scrollShown ? -HScroll2->value() : place.left;
    Twips::place(WebBrowser1, left, 45, browserWidth_, place.height);
}

void frmXZ文件草稿箱New::Option2_Click(int index) {
    // The button's index is cast straight to PageWidth, so the order of the Option2 buttons must
    // match the enum's values 0, 1 and 2.
    richPage_ = PageWidth(index);
    LayOutRichText();
}

void frmXZ文件草稿箱New::Option4_Click(int index) {
    browserWidth_ = HtmlPageWidth(index == 1 ? PageWidth::A4Landscape : PageWidth::A4Portrait);
    // The range has to be set before LayOutHtml reads the bar's value. For a panel 12000 wide,
    // 10635 is left beside the strip; the landscape page of 15880 gives a range of 0 to 5245, and
    // at 5245 its right edge meets the strip.
    const HtmlPlace place = PlaceHtmlView(browserWidth_, W(Picture9), H(Picture9));
    if (place.scrollShown)
        HScroll2->setRange(0, browserWidth_ - place.visibleWidth);
    LayOutHtml();
}

void frmXZ文件草稿箱New::HScroll1_Change(int value) {
    // The placement is worked out again because place.left is the unscrolled position. Without the
    // bar the page stays where it was laid out, so the reset to 0 in LayOutRichText moves nothing.
    const RichTextPlace place = PlaceRichText(richPage_, W(Picture6), H(Picture6));
    if (place.scrollShown)
        Text3->move(Twips::toPixelsX(place.left - value), Text3->y());
}

void frmXZ文件草稿箱New::HScroll2_Change(int value) { WebBrowser1->move(Twips::toPixelsX(-value), WebBrowser1->y()); }

}  // namespace documents
