#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace platform {

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kKai = QStringLiteral("AR PL UKai CN");
const QString kMing = QStringLiteral("AR PL UMing CN");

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

QFont NamedFont(const QString& name, double points) {
    QFont font;
    const QString family = PackagedFamily(name);
    font.setFamilies(family == kSans ? QStringList{kSans} : QStringList{family, kSans});
    if (points > 0)
        font.setPointSizeF(points);
    // Unshaped Latin and digits keep glyphs that the PDF text layer maps back to
    // their characters (shaped by the CJK fonts, digits vanish from it).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace platform
