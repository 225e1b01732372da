#pragma once
// Routines that windows of every subsystem call directly.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "db/result.h"

class QImage;
namespace platform {
class FlexGrid;
}
class QLineEdit;
class QWidget;

namespace app {

// Places a child window in the middle of the main window's client area, and a
// window of its own (a dialog) over the middle of that area on the screen. The
// position may be negative for a window larger than that area.
void CenterInMdiClient(QWidget* window);

// Sizes every column of the grid to its widest text (headers included), measured
// with the window's font, plus 90 twips; columns whose fixed cells have the
// general alignment keep their width.
void AutoSizeGridColumns(platform::FlexGrid& grid, const QWidget& window);

// Filters one typed character of a number box: digits, the point (once), the
// minus sign, Backspace and Enter pass; anything else is refused with a
// message. Returns the key to use, 0 to discard it.
int NumericKeyFilter(int key, const QString& currentText);

// The same as an event filter on a line edit; pasted text is checked too.
// Another filter of the same form may stand in for NumericKeyFilter.
class NumericKeyGuard : public QObject {
public:
    using KeyFilter = int (*)(int key, const QString& currentText);
    explicit NumericKeyGuard(QLineEdit* box, KeyFilter filter = NumericKeyFilter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptText(const QString& text);
    QLineEdit* box_;
    KeyFilter filter_;
};

// An amount in Chinese capital numerals ("壹仟零伍圆叁角"), down to 毫; the
// empty text for zero, for text that is not a number and for amounts beyond
// the units' range (10^15 and more). Thousands separators are read as such and
// a negative amount is written with "负" in front.
QString AmountInCapitals(const QString& text);

// Sizes of the pieces in which a byte column moves to or from a file:
// the remainder of 2048 first, then whole pieces of 2048.
QList<qint64> ColumnPieces(qint64 size);

// Writes a byte column to a file; false for Null and for a column of 7 bytes
// or less, which counts as empty. The file is replaced whole or not at all.
bool SaveFieldToFile(const QVariant& column, const QString& path);
// Reads a file into a byte column (an empty file leaves it as it was); on a
// failure shows the reason titled "写图像数据出错!" and returns false.
bool LoadFileToField(QByteArray& column, const QString& path);

// Saves a picture as a JPEG file with the given quality (0 to 100).
bool SavePictureAsJpeg(const QImage& picture, const QString& path, int quality);

// Opens a stored or written file with the program the desktop has for its
// type. When nothing opens it (no such program, a file gone), tells the user
// which file: "不能打开", `what`, "：" and the path. Whether it opened.
bool OpenForUser(const QString& path, const QString& what = QStringLiteral("文件"));

// The posts that delegated `kind` of authority to any of `posts` by a
// delegation in force today; both lists as quoted codes separated by commas
// ("'0101','0102'"). Empty when there is none.
db::Result<QString> DelegatedPosts(const QString& kind, const QString& posts);

}  // namespace app
