#pragma once
// The look the panels of every window share: a panel that paints its own
// background, the raised frame of a floating panel, hidden until something
// shows it, a blue title row, the bold title font; and the small pieces the
// list windows build their panels from.
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <utility>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace platform {
class KeyedTree;
}

namespace app {

// A panel that paints its own background.
QFrame* NewPanel(QWidget* parent, const QString& name);

// The bold title font of a window (14 points) or a panel (12).
void SetTitleFont(QWidget* label, int points);

// Gives `panel` the raised frame of a floating panel and hides it; from then
// on it stays inside what holds it (platform::KeepInsideHolder).
void SetUpFloatingPanel(QFrame* panel);

// A blue title row for `panel` that takes over the label `title` (bold,
// white), so that the panel can still change its text.
QWidget* PanelTitleRow(QFrame* panel, QLabel* title);
// The same with a fixed title.
QWidget* PanelTitleRow(QFrame* panel, const QString& title);

// A small image button named `name` at the right end of a title row (it looks
// pressed while the mouse is down on it); `text` is its glyph.
QToolButton* AddTitleButton(QWidget* titleRow, const QString& name, const QString& text = QStringLiteral("×"));

// The shared panels carry the names of the window that first had them; in
// another window their controls take that window's names (from, to).
void RenameControls(QWidget* panel, std::initializer_list<std::pair<const char*, const char*>> names);

// A named floating panel of `window`, set up as above.
QFrame* FloatingPanel(QWidget* window, const QString& name);

// Shows `panel` in front, centred in the window that holds it, at its
// `designed` size where the window has room for it and as large as the
// window where it has not: a panel never reaches past its window's edges,
// where its first and last controls would be cut. It stays inside from then
// on (platform::KeepInsideHolder), as ShowInside's panel does.
void ShowCentred(QWidget* panel, QSize designed);

// Shows `panel` in front where it was put, moved left and up just as far as
// it must to lie inside what holds it: a panel opened over a narrow window or
// inside a smaller panel keeps its far edge, and the buttons there, in sight.
void ShowInside(QWidget* panel);

// The small "…" button beside a box that opens its picker.
QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& text = QStringLiteral("…"));

// A read-only box for a total, set right, never narrower than the longest
// amount an amount column holds (in the font it is shown in): a total shows
// whole, not cut to its last digits.
QLineEdit* NewTotalBox(QWidget* parent, const QString& name);

// A label and its control side by side in a grid row: the label in column
// 2 × `column`, the field after it over `span` label-and-field pairs.
void AddField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field, int span = 1);

// `box` with `button` at its right end, as one widget.
QWidget* WithButton(QWidget* parent, QWidget* box, QToolButton* button);

// A tree picker floating inside a panel: a titled frame with a tree, its
// 选择 (disabled until a node that can be chosen is clicked) and 关闭.
struct TreePicker {
    QFrame* frame = nullptr;
    platform::KeyedTree* tree = nullptr;
    QPushButton* choose = nullptr;
    QPushButton* close = nullptr;
};
// Names: the frame, the tree, 选择 and 关闭, in that order; the size in twips.
TreePicker NewTreePicker(QWidget* parent, const QString& title, const QStringList& names, int widthTwips,
                         int heightTwips);

// The pager of a list window inside `Picture8`: 首页, 上一页, the page label
// `Label19` with `label`, 下一页, 尾页, then 转到, the page box `Text6` and 页.
struct PagerControls {
    std::array<QToolButton*, 4> Image2{};
    QLabel* Label19 = nullptr;
    QLineEdit* Text6 = nullptr;
};
PagerControls BuildPager(QFrame* Picture8, const QString& label);

// The frame of a list window: `top` across the top, `left` beside the list
// `list` with `buttons` below it, and the status bar along the bottom.
void LayOutListWindow(QWidget* window, QWidget* top, QWidget* left, QWidget* list, QWidget* buttons,
                      QWidget* statusBar);

}  // namespace app
