/*
 * Turns plain values into the decisions the drafts window needs, without touching a widget or the
 * database. Tree keys are built and read back here, so the suffixes written by TypeKey and NameKey
 * must stay in step with KindOfKey and NameIdOfKey. The placement functions take panel sizes in
 * twips and return positions that the caller applies. Nothing is kept between calls.
 */
#include "documents/drafts/drafts_rules.h"

#include <QStringList>
#include <array>

#include "platform/app_paths.h"

namespace documents {

CodeName SplitCodeName(const QString& entry) {
    const qsizetype blank = entry.indexOf(u' ');
    if (blank < 0)
        return {entry, QString()};
    return {entry.left(blank), entry.mid(blank + 1)};
}

QString TypeKey(qint64 id) { return QString::number(id) + QStringLiteral(" K"); }

QString NameKey(qint64 id) { return QString::number(id) + QStringLiteral(" CK"); }

// The two fixed words are compared whole, the other kinds by suffix only; the part before the
// suffix is not checked to be a number.
NodeKind KindOfKey(const QString& key) {
    if (key == kFreeDocumentKey)
        return NodeKind::FreeDocument;
    if (key == kFreeGroupKey)
        return NodeKind::FreeGroup;
    if (key.endsWith(QLatin1String(" CK")))
        return NodeKind::Name;
    if (key.endsWith(QLatin1String(" K")))
        return NodeKind::Type;
    return NodeKind::None;
}

qint64 NameIdOfKey(const QString& key) {
    if (KindOfKey(key) != NodeKind::Name)
        return 0;
    // Drops the three characters of " CK": "42 CK" gives 42, and a prefix that is no number gives
    // 0.
    return key.chopped(3).toLongLong();
}

QString NameNodeText(const QString& name, const QVariant& flowType) {
    const QString flow = flowType.isNull() ? QString() : flowType.toString();
    return name + u'(' + flow + u')';
}

FileNameSetting FreeDocumentSetting() {
    FileNameSetting s;
    s.文头 = QStringLiteral("(自)");
    s.是否部门简称 = true;
    s.是否含年 = true;
    s.是否含月 = true;
    s.流水号位数 = 6;
    s.文件编号 = kFreeDocumentKey;
    return s;
}

int SerialDigits(const QVariant& stored) {
    bool ok = false;
    // A stored value that does not convert to a number leaves ok false and also yields 6.
    const int digits = stored.isNull() ? 0 : stored.toInt(&ok);
    return ok && digits > 0 ? digits : 6;
}

QString ModeDocumentNumber(const QString& mode) {
    const qsizetype bar = mode.indexOf(u'|');
    if (bar < 0)
        return QString();
    // "x|12|y" gives "12", and so does "x|12".
    return mode.mid(bar + 1).section(u'|', 0, 0);
}

QString TemplatePicturePath(const QString& imageName) {
    QString name = imageName.trimmed();
    name.replace(u'\\', u'/');
    // Leading slashes and drive prefixes such as "C:" are refused, since they would restart the
    // path instead of continuing the template folder's. "img\a.png" becomes "img/a.png", while
    // "a//b" fails on its empty part.
    if (name.isEmpty() || name.startsWith(u'/') || (name.size() > 1 && name.at(1) == u':'))
        return QString();
    const QStringList parts = name.split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u".." || platform::AppPaths::plainFileName(part) != part)
            return QString();
    }
    return parts.join(u'/');
}

NameLabelPlace PlaceNameLabel(int headerWidth, int labelWidth) {
    // Header 16000 and label 2000 give 13700, right-aligned; header 15000 gives 12700, which is
    // raised to 13320 and left-aligned.
    const int left = headerWidth - labelWidth - 300;
    if (left <= 13320)
        return {13320, true};
    return {left, false};
}

RichTextPlace PlaceRichText(PageWidth page, int W, int H) {
    RichTextPlace p;
    p.height = H - kRichTextTop - 60;
    switch (page) {
    case PageWidth::Free:
        p.left = 60;
        p.width = W - 120;
        break;
    case PageWidth::A4Portrait:
        p.width = 11906;
        p.left = (W - 11906) / 2;
        break;
    case PageWidth::A4Landscape:
        p.width = 16442;
        p.left = (W - 16442) / 2;
        // For W = 12000 centring would give a left of -2221, out of the bar's reach. Starting at
        // 60 with scrollMax 4562, the fully scrolled page ends at 11940, leaving the same margin
        // of 60 on the right.
        if (16442 > W) {
            p.left = 60;
            p.height -= kScrollBarHeight;
            p.scrollShown = true;
            p.scrollMax = 16442 + 120 - W;
        }
        break;
    }
    return p;
}

int HtmlPageWidth(PageWidth page) { return page == PageWidth::A4Landscape ? 15880 : 10200; }

HtmlPlace PlaceHtmlView(int browserWidth, int W, int H) {
    HtmlPlace p;
    p.visibleWidth = W - kHtmlStripWidth;
    // A page exactly as wide as the visible part still counts as fitting and gets left 0 without a
    // bar.
    if (browserWidth > p.visibleWidth) {
        p.left = 0;
        p.height = H - kScrollBarHeight - 90;
        p.scrollShown = true;
    } else {
        p.left = (p.visibleWidth - browserWidth) / 2;
        p.height = H - 90;
    }
    return p;
}

unsigned PaletteColour(int index) {
    static constexpr std::array<unsigned, kPaletteSize> colours = {
        0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0xC0FFFF, 0x8080FF, 0xFFC0C0, 0xFF0000, 0xC00000, 0x800000, 0x80FFFF,
        0x0000FF, 0xFFE0C0, 0xFFC080, 0xFF8000, 0xC04000, 0x00FFFF, 0x0000C0, 0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xFFFF00,
        0x00C0C0, 0xFFC0FF, 0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0xC0C0FF, 0xFF00FF, 0x000000};
    // An index outside the table yields 0, black, instead of reading past the array.
    return index >= 0 && index < kPaletteSize ? colours[std::size_t(index)] : 0;
}

}  // namespace documents
