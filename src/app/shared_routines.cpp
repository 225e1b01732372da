/*
 * Holds the helpers that windows share: placing a window, sizing grid columns, checking number
 * input, writing amounts in capitals, moving byte columns and pictures to and from files, and
 * looking up delegated posts. Typed, pasted and dropped text in a guarded box goes through one
 * filter function. Files are written through QSaveFile, which puts the new file in place at
 * commit(), so an early return leaves the old one untouched. Byte columns move in the pieces that
 * ColumnPieces lays out, in both directions.
 */
#include "app/shared_routines.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QSaveFile>

#include "app/main_window.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/shell.h"
#include "platform/twips.h"

namespace app {

using platform::MsgBox;

void CenterInMdiClient(QWidget* window) {
    MDIForm1* main = MDIForm1::current();
    if (!window || !main)
        return;
    // A business window sits in a sub-window frame: move the frame.
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame = sub;
    const QWidget* client = main->mdiArea()->viewport();
    // Half of the space left over on each side: a frame 400 wide in a client area of 1000 starts
    // at 300, one 1200 wide at -100.
    const QPoint place((client->width() - frame->width()) / 2, (client->height() - frame->height()) / 2);
    // A dialog of its own is placed on the screen, over the client area.
    frame->move(frame->isWindow() ? client->mapToGlobal(place) : place);
}

void AutoSizeGridColumns(platform::FlexGrid& grid, const QWidget& window) {
    const QFontMetrics metrics(window.font());
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.fixedAlignment(c) == platform::FlexGrid::CellAlign::General)
            continue;
        int width = 0;
        // The pixel width is turned into twips before the margin is added. An empty cell still
        // counts with its margin, so the width stays 0 only in a grid without rows, whose columns
        // are then left alone.
        for (int r = 0; r < grid.rows(); ++r)
            width = qMax(width, platform::Twips::fromPixelsX(metrics.horizontalAdvance(grid.textMatrix(r, c))) + 90);
        if (width != 0)
            grid.setColWidth(c, width);
    }
}

// ---------------------------------------------------------------------------

int NumericKeyFilter(int key, const QString& currentText) {
    // Keys are character codes here: 8 is Backspace and 13 is Enter.
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != 8 && key != '.' && key != 13 && key != '-') {
        MsgBox::plain(QStringLiteral("只能输入数字和小数点"));
        return 0;
    }
    // currentText is the text before this key, so a point found in it makes this one the second.
    if (key == '.' && currentText.contains(QLatin1Char('.'))) {
        MsgBox::plain(QStringLiteral("小数点已经存在"));
        return 0;
    }
    return key;
}

// The box is the parent and deletes the guard with itself, so a caller need not keep the pointer.
NumericKeyGuard::NumericKeyGuard(QLineEdit* box, KeyFilter filter) : QObject(box), box_(box), filter_(filter) {
    box->installEventFilter(this);
}

// Stops at the first character refused, so a bad paste brings one message and not one for each
// character. Each character is checked against the text built so far: pasting "1.2" into a box
// holding "3." passes the "1" and fails at the point.
bool NumericKeyGuard::acceptText(const QString& text) {
    // Pasted text passes character by character, as if typed at the cursor.
    QString sofar = box_->text();
    // A paste replaces the selection, so a point within it does not count: with the whole of "1.5"
    // selected, "2.5" passes.
    if (box_->hasSelectedText())
        sofar.remove(box_->selectionStart(), box_->selectedText().size());
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        // Characters beyond ASCII, full-width digits among them, become a code that
        // NumericKeyFilter refuses.
        const int key = c.unicode() < 128 ? c.unicode() : 0xFFFF;
        if (filter_(key, sofar) == 0)
            return false;
        sofar += c;
    }
    return true;
}

bool NumericKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    // In an event filter false lets the event go on to the box and true swallows it.
    if (watched != box_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Must come before the test for Ctrl below, which would let the paste shortcut through
        // unchecked.
        if (key->matches(QKeySequence::Paste)) {
            const QString text = QGuiApplication::clipboard()->text();
            return !acceptText(text);  // refused paste is swallowed
        }
        const QString text = key->text();
        // These keys carry control characters as their text and reach the box without passing the
        // filter.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        if (text.isEmpty() || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;  // navigation and editing keys
        return filter_(text[0].unicode() < 128 ? text[0].unicode() : 0xFFFF, box_->text()) == 0;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Dropped text is held to the same check as pasted text.
        return drop->mimeData() && !acceptText(drop->mimeData()->text());
    }
    return false;
}

// ---------------------------------------------------------------------------

QString AmountInCapitals(const QString& text) {
    // Read the number at the start: blanks skipped, "," between digits of the
    // whole part taken as thousands separators.
    int i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString whole, fraction;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit() also accepts the digits of other scripts; the code below subtracts '0' and
        // needs ASCII ones. Blanks inside the number are skipped, so "1 000" reads as 1000, and
        // reading ends at the first other character.
        if (c.isDigit() && c.unicode() < 128)
            whole += c;
        else if (c.isSpace() ||
                 (c == QLatin1Char(',') && !whole.isEmpty() && i + 1 < text.size() && text[i + 1].isDigit()))
            continue;
        else
            break;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isDigit() && c.unicode() < 128)
                fraction += c;
            else if (!c.isSpace())
                break;
        }
    }

    // Exactly four decimals, rounded half away from zero at the fifth.
    const bool roundUp = fraction.size() > 4 && fraction[4] >= QLatin1Char('5');
    // With four decimals fixed, the digits count ten-thousandths and the last one is 毫: "1.23456"
    // becomes 12345 and is rounded up to 12346.
    fraction = fraction.left(4).leftJustified(4, QLatin1Char('0'));
    QString digits = whole + fraction;
    if (roundUp) {
        // Adds one with carry. "9.99995" gives 99999, which turns into 00000 and gets a 1 in
        // front: 100000, that is ten.
        int k = digits.size() - 1;
        while (k >= 0 && digits[k] == QLatin1Char('9'))
            digits[k--] = QLatin1Char('0');
        if (k >= 0)
            digits[k] = QChar(digits[k].unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    // Leading zeros of the whole part go, but the four decimals stay, since a digit's place from
    // the right chooses its unit. "0.5" leaves 5000, which has no place for 圆.
    while (digits.size() > 4 && digits[0] == QLatin1Char('0'))
        digits.remove(0, 1);

    static const QString numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("毫厘分角圆拾佰仟万拾佰仟亿拾佰仟万拾佰");
    if (digits.size() > units.size())
        return QString();  // 10^15 and more: no units for it

    QString result;
    QChar last;  // null: nothing written yet
    const QString resetters = QStringLiteral("零圆万亿");
    // Works from the last digit to the first and writes each unit and numeral in front. "1005.3"
    // is 10053000: three zeros at the end are skipped, then come 叁角, 伍圆, one 零 for two zeros, and
    // 壹仟, which gives 壹仟零伍圆叁角.
    for (int p = 0; p < digits.size(); ++p) {
        const QChar n = numerals[digits[digits.size() - 1 - p].unicode() - '0'];
        const bool zero = n == numerals[0];
        // The units 圆, 万 and 亿 are written even for a zero digit, because higher digits need them:
        // 100000 is 壹拾万圆整 although its 万 and 圆 digits are zero.
        if (!zero || p == 4 || p == 8 || p == 12 || p == 16) {
            result.prepend(units[p]);
            last = units[p];
        }
        // A zero is dropped at the end of the number, after another zero and directly before 圆, 万
        // or 亿, so a run of zeros gives at most one 零.
        if (!(zero && (last.isNull() || resetters.contains(last)))) {
            result.prepend(n);
            last = n;
        }
    }
    // A 万 group of zeros leaves its unit behind: 10^8 comes out as 壹亿万圆 and becomes 壹亿圆.
    result.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    // An amount below one can begin with a zero: 0.05 gives 零伍分, which becomes 伍分.
    if (result.startsWith(numerals[0]))
        result.remove(0, 1);
    if (result.endsWith(QStringLiteral("圆")))
        result += QStringLiteral("整");
    // Zero has left the text empty and gets no sign.
    if (negative && !result.isEmpty())
        result.prepend(QStringLiteral("负"));
    return result;
}

// ---------------------------------------------------------------------------

QList<qint64> ColumnPieces(qint64 size) {
    // 5000 bytes give 904, 2048 and 2048. The pieces add up to the size, and size 0 gives none.
    QList<qint64> pieces;
    if (size % 2048)
        pieces << size % 2048;
    for (qint64 k = 0; k < size / 2048; ++k)
        pieces << 2048;
    return pieces;
}

bool SaveFieldToFile(const QVariant& column, const QString& path) {
    if (column.isNull())
        return false;
    const QByteArray bytes = column.toByteArray();
    if (bytes.size() <= 7)
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    qint64 at = 0;
    for (qint64 piece : ColumnPieces(bytes.size())) {
        if (f.write(bytes.constData() + at, piece) != piece)
            return false;  // the save file is dropped; the old file stays
        at += piece;
    }
    return f.commit();
}

bool LoadFileToField(QByteArray& column, const QString& path) {
    QFile f(path);
    // Shows the reason and yields false, so that each failing exit can return it directly.
    auto fail = [&](const QString& why) {
        MsgBox::information(why, QStringLiteral("写图像数据出错!"));
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    const qint64 size = f.size();
    if (size == 0)
        return true;
    // Read aside first, so that a failure midway leaves the column with its former bytes.
    QByteArray loaded;
    loaded.reserve(size);
    for (qint64 piece : ColumnPieces(size)) {
        const QByteArray chunk = f.read(piece);
        if (chunk.size() != piece)
            return fail(f.errorString().isEmpty() ? QStringLiteral("文件读取不完整") : f.errorString());
        loaded += chunk;
    }
    column = loaded;
    return true;
}

bool OpenForUser(const QString& path, const QString& what) {
    if (platform::Shell::open(path))
        return true;
    Inform(QStringLiteral("不能打开") + what + QStringLiteral("：") + path);
    return false;
}

bool SavePictureAsJpeg(const QImage& picture, const QString& path, int quality) {
    if (picture.isNull())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&f, "jpeg");
    writer.setQuality(qBound(0, quality, 100));
    if (!writer.write(picture))
        return false;
    return f.commit();
}

// ---------------------------------------------------------------------------

db::Result<QString> DelegatedPosts(const QString& kind, const QString& posts) {
    // The quoted list becomes bound values, one "?" per post.
    QStringList codes;
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    for (auto it = quoted.globalMatch(posts); it.hasNext();)
        codes << it.next().captured(1);
    // Without a code the query would end in "IN ()", which is no valid list; nothing is asked
    // then.
    if (codes.isEmpty())
        return QString();

    QStringList marks;
    QVariantList args;
    const QDate today = platform::Clock::today();
    // The values must stand in the order of the question marks: two dates, the kind, then the
    // posts. The end date is exclusive: a delegation whose 委托结束日期 is today no longer counts.
    args << today << today << kind;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        args << c;
    }
    QString result;
    const db::Status read = db::forEach(QStringLiteral("SELECT 岗位 FROM 权限委托设置"
                                                       " WHERE 委托开始日期 <= ? AND 委托结束日期 > ? AND 委托类型 = ?"
                                                       " AND 受委托岗位 IN (") +
                                            marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                        args, [&result](const db::Rows& row) {
                                            if (!result.isEmpty())
                                                result += QLatin1Char(',');
                                            result += QLatin1Char('\'') + row.text(0) + QLatin1Char('\'');
                                        });
    if (!read)
        return read.error();
    return result;
}

}  // namespace app
