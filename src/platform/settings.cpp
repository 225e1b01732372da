#include "platform/settings.h"

#include <QSettings>

namespace platform {

namespace {
QSettings open() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, Settings::applicationName());
}
QString fullKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
}  // namespace

QString Settings::text(const QString& section, const QString& key, const QString& fallback) {
    const QSettings s = open();
    const QVariant v = s.value(fullKey(section, key));
    if (!v.isValid())
        return fallback;
    // An unquoted value with commas comes back as a list; keep the text as written.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool Settings::contains(const QString& section, const QString& key) {
    return open().contains(fullKey(section, key));
}

QString Settings::filePath() { return open().fileName(); }

void Settings::setFolderForTests(const QString& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace platform
