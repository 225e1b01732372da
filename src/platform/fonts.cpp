#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <algorithm>

namespace platform {

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kKai = QStringLiteral("AR PL UKai CN");
const QString kMing = QStringLiteral("AR PL UMing CN");
const QString kEmoji = QStringLiteral("Noto Color Emoji");

const QHash<QString, QString>& standIns() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // The printed forms are set in 宋体: its stand-in's Latin letters are as
        // narrow as the original's, so bilingual captions end before their values.
        for (const char* name : {"宋体", "新宋体", "simsun", "nsimsun"})
            m.insert(QString::fromUtf8(name).toLower(), kMing);
        for (const char* name : {"仿宋", "仿宋_GB2312", "华文宋体", "华文中宋", "华文仿宋", "隶书", "fangsong",
                                 "times new roman", "ms serif"})
            m.insert(QString::fromUtf8(name).toLower(), kSerif);
        for (const char* name : {"黑体", "微软雅黑", "幼圆", "华文细黑", "simhei", "microsoft yahei", "arial", "tahoma",
                                 "verdana", "ms sans serif", "system"})
            m.insert(QString::fromUtf8(name).toLower(), kSans);
        for (const char* name : {"楷体", "楷体_GB2312", "华文楷体", "kaiti", "kaiti_gb2312", "stkaiti"})
            m.insert(QString::fromUtf8(name).toLower(), kKai);
        return m;
    }();
    return map;
}

}  // namespace

QString PackagedFamily(const QString& name) {
    const QString key = name.trimmed().toLower();
    const QString standIn = standIns().value(key);
    if (!standIn.isEmpty())
        return QFontDatabase::hasFamily(standIn) ? standIn : kSans;
    if (!key.isEmpty() && QFontDatabase::hasFamily(name.trimmed()))
        return name.trimmed();
    return kSans;
}

const QStringList& DesignedFontNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const char* name :
             {"宋体", "新宋体", "黑体", "楷体", "仿宋", "微软雅黑", "隶书", "幼圆", "华文宋体", "华文中宋", "华文仿宋",
              "华文楷体", "华文细黑", "楷体_GB2312", "仿宋_GB2312", "Arial", "Tahoma", "Times New Roman", "Verdana"})
            list.append(QString::fromUtf8(name));
        return list;
    }();
    return names;
}

namespace {
// A face, then what it lacks: Chinese from the packaged sans, emoji in colour.
QStringList withFallbacks(const QString& family) {
    return family == kSans ? QStringList{kSans, kEmoji} : QStringList{family, kSans, kEmoji};
}
}  // namespace

QFont NamedFont(const QString& name, double points) {
    QFont font;
    font.setFamilies(withFallbacks(PackagedFamily(name)));
    if (points > 0)
        font.setPointSizeF(points);
    // Unshaped Latin and digits keep glyphs that the PDF text layer maps back to
    // their characters (shaped by the CJK fonts, digits vanish from it).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString EmojiFamily() { return kEmoji; }

void UseStandInProgramFont() {
    // Left to the platform, its default face draws Latin letters and digits
    // and another face the Chinese of the same line. Named by the designed
    // face, as a window names one, the font draws from that face's stand-in
    // and keeps the designed name where it is stored (a rich text's fonts).
    const double points = QApplication::font().pointSizeF();
    QFont font(kDesktopFaceName);
    font.setPointSizeF(points > 0 ? points : 9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
}

void UseStandInFaces() {
    // A substitute is only tried for a name the platform does not have.
    for (auto it = standIns().cbegin(); it != standIns().cend(); ++it)
        QFont::insertSubstitutions(it.key(), withFallbacks(PackagedFamily(it.key())));
}

namespace {
// Looked up once per family: the tables of a colour font are megabytes.
template <class Test>
bool cachedPerFamily(QHash<QString, bool>& cache, const QString& family, Test test) {
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    return cache[family] = test();
}
}  // namespace

bool IsColourFont(const QRawFont& font) {
    static QHash<QString, bool> cache;
    return cachedPerFamily(cache, font.familyName() + u'/' + font.styleName(), [&] {
        // Bitmap colour glyphs (CBLC/CBDT, sbix) or colour layers (COLR).
        return !font.fontTable("CBLC").isEmpty() || !font.fontTable("COLR").isEmpty() ||
               !font.fontTable("sbix").isEmpty();
    });
}

bool HasBoldFace(const QString& family) {
    static QHash<QString, bool> cache;
    return cachedPerFamily(cache, family, [&] {
        const QStringList styles = QFontDatabase::styles(family);
        return std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
            return QFontDatabase::weight(family, style) >= QFont::DemiBold;
        });
    });
}

}  // namespace platform
