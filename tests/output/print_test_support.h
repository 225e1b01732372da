#pragma once
// What the print tests share: reading a printed PDF back with poppler's tools,
// the printable area of the PDF printer, and fixture rows of print formats.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "output/print_control_window.h"
#include "output/print_format.h"

#include "support/window_test.h"

namespace printtest {

// What the program writes, exactly.
inline QString runRaw(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString run(const QString& program, const QStringList& args) {
    // Qt writes some CJK glyphs as the look-alike radicals (水 as ⽔, 页 as ⻚). NFKC folds
    // the Kangxi radicals back; the simplified ones of the supplement have no folding.
    QString text = runRaw(program, args).normalized(QString::NormalizationForm_KC);
    static const QString radicals = QStringLiteral("⻚⻆⻅⻓⻔⻋⻢⻛⻜⻉⻈⻄⻩⻬⻰⻘⻨⻥⻦⻙⻮");
    static const QString ideographs = QStringLiteral("页角见长门车马风飞贝讠西黄齐龙青麦鱼鸟韦齿");
    for (int i = 0; i < radicals.size(); ++i)
        text.replace(radicals[i], ideographs[i]);
    return text;
}

inline int pdfPageCount(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, laid out as on the page.
inline QStringList pdfPageTexts(const QString& pdf) {
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double x = 0, y = 0, right = 0, bottom = 0;  // millimetres from the paper's top-left corner
};

inline QList<PdfWord> pdfWords(const QString& pdf) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                           QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    const double mm = 25.4 / 72;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        text.replace(QLatin1String("&#39;"), QLatin1String("'")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({page, text, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                      m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return words;
}

// The first word with this text (on `page` when given); fails the test when there is none.
inline PdfWord wordNamed(const QList<PdfWord>& words, const QString& text, int page = 0) {
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page))
            return w;
    ADD_FAILURE() << "no word " << text.toStdString() << " in the PDF";
    return {};
}

// A printed word's box as pdftoppm draws it, in colour at `dpi` dots per inch.
inline QImage wordPicture(const QString& pdf, const PdfWord& word, int dpi = 600) {
    const auto px = [dpi](double mm) { return QString::number(qRound(mm / 25.4 * dpi)); };
    const QString page = QString::number(std::max(word.page, 1));
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/word");
    runRaw(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), page, QStringLiteral("-l"), page,
            QStringLiteral("-x"), px(word.x), QStringLiteral("-y"), px(word.y), QStringLiteral("-W"),
            px(word.right - word.x), QStringLiteral("-H"), px(word.bottom - word.y), QStringLiteral("-singlefile"), pdf,
            prefix});
    return QImage(prefix + QStringLiteral(".ppm"));
}

// The share of a picture that is ink (darker than mid grey). A text printed
// bold takes at least kBoldInk times the ink of its regular print; the toolkit's
// own thickening of faces without a bold, too faint to be seen, takes some 1.3.
constexpr double kBoldInk = 1.5;

inline double inkShare(const QImage& picture) {
    if (picture.isNull())
        return 0;
    qint64 ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 128;
    return double(ink) / (qint64(picture.width()) * picture.height());
}

// `original` printed inside `paper` (millimetres from the paper's corner):
// the words whose middles lie there and that are made of its characters only
// must give, read line by line, the whole text (its whitespace aside), and lie
// inside `paper` to a fifth of a millimetre: no character lost, cut off, or
// printed over the edge.
inline void expectPrintedWithin(const QList<PdfWord>& words, const QString& original, const QRectF& paper) {
    const QString text = original.normalized(QString::NormalizationForm_KC);
    QString expected;
    for (QChar c : text)
        if (!c.isSpace())
            expected += c;
    QList<PdfWord> inside;
    for (const PdfWord& w : words) {
        const bool ours = std::all_of(w.text.begin(), w.text.end(), [&text](QChar c) { return text.contains(c); });
        if (ours && paper.contains(QPointF((w.x + w.right) / 2, (w.y + w.bottom) / 2)))
            inside << w;
    }
    std::sort(inside.begin(), inside.end(),
              [](const PdfWord& a, const PdfWord& b) { return std::abs(a.y - b.y) > 0.2 ? a.y < b.y : a.x < b.x; });
    QString read;
    constexpr double kSlackMm = 0.2;
    for (const PdfWord& w : inside) {
        read += w.text;
        EXPECT_TRUE(w.x >= paper.left() - kSlackMm && w.right <= paper.right() + kSlackMm &&
                    w.y >= paper.top() - kSlackMm && w.bottom <= paper.bottom() + kSlackMm)
            << w.text.toStdString() << " at " << w.x << "-" << w.right << " / " << w.y << "-" << w.bottom
            << " mm, outside " << paper.left() << "-" << paper.right() << " / " << paper.top() << "-" << paper.bottom();
    }
    EXPECT_EQ(read.toStdString(), expected.toStdString())
        << "inside " << paper.left() << "/" << paper.top() << "-" << paper.right() << "/" << paper.bottom() << " mm";
}

// The printable area of the PDF printer as the print dialog leaves it, in millimetres.
inline QRectF pdfPrintableArea() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.pageLayout().paintRect(QPageLayout::Millimeter);
}

// Fixture rows of a format and its elements.
inline QString sqlText(const QString& s) {
    return s.isNull()
               ? QStringLiteral("NULL")
               : QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

struct FormatRow {
    int id = 1;
    QString name = QStringLiteral("格式A");
    QString dept;  // Null: every department
    QString window = QStringLiteral("frm报修接待");
    QString sql;
    QString lsql;
    double head = 0, row = 0, foot = 0;
};

inline QString formatInsert(const FormatRow& f) {
    return QStringLiteral(
               "INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, 头部, 列表, 底部) "
               "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9);\n")
        .arg(f.id)
        .arg(sqlText(f.name), sqlText(f.dept), sqlText(f.window), sqlText(f.sql), sqlText(f.lsql))
        .arg(f.head)
        .arg(f.row)
        .arg(f.foot);
}

struct ElementRow {
    QString kind = {};
    double T = 0, L = 0, W = 0, H = 0;
    QString content = {};
    QString format = {};
    int align = 0;
    QString size = QStringLiteral("9");
    QString font = QStringLiteral("宋体");
    bool wrap = false;
    double spacing = 1;
    bool bold = false;
};

inline QString elementInserts(int formatId, const QList<ElementRow>& elements) {
    QString sql;
    for (const ElementRow& e : elements)
        sql += QStringLiteral(
                   "INSERT INTO 自定义打印格式详细 (格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 换行, 行间距, "
                   "FormatString, 对齐, 内容, 粗体) VALUES (%1, %2, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, "
                   "%13, %14);\n")
                   .arg(formatId)
                   .arg(sqlText(e.kind))
                   .arg(e.T)
                   .arg(e.L)
                   .arg(e.W)
                   .arg(e.H)
                   .arg(sqlText(e.font), sqlText(e.size))
                   .arg(e.wrap ? 1 : 0)
                   .arg(e.spacing)
                   .arg(sqlText(e.format.isEmpty() ? QString() : e.format))
                   .arg(e.align)
                   .arg(sqlText(e.content))
                   .arg(e.bold ? 1 : 0);
    return sql;
}

// Buttons are clicked and closed windows settled as in every window test.
using testsupport::click;
using testsupport::settle;

// Opens the print-format window as its callers do, for `tag` and the
// parameters of their text form; `act` runs while the window is shown, and a
// window still open after it is closed with 取消.
inline output::PrintOutcome printWith(const QString& tag, const QString& parameters,
                                      const std::function<void(output::frm打印控制*)>& act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        QPointer<output::frm打印控制> w = dynamic_cast<output::frm打印控制*>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "the print-format window is not shown";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        act(w);
        acted = true;
        if (w && w->isVisible())
            click(w, "Command3");
    });
    const output::PrintOutcome outcome = output::frm打印控制::PrintFor(tag, output::ParseParameterItem(parameters));
    EXPECT_TRUE(acted);
    settle();
    return outcome;
}

}  // namespace printtest
