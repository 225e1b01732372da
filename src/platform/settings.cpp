#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString& testFolder() {
    static QString folder;
    return folder;
}

// Values are taken as written: a password may hold commas, semicolons or
// quotes, which a general INI reader would turn into lists or strip.
// A value wrapped in double quotes loses them (\" and \\ inside stand for " and \).
QString unquote(const QString& value) {
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    QString out;
    const QString inner = value.mid(1, value.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size() &&
            (inner[i + 1] == QLatin1Char('"') || inner[i + 1] == QLatin1Char('\\')))
            ++i;
        out += inner[i];
    }
    return out;
}

// Finds section/key (names compared without regard to case); false when absent.
bool lookUp(const QString& section, const QString& key, QString* value) {
    QFile f(Settings::filePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    bool inSection = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            *value = unquote(line.mid(eq + 1).trimmed());
            return true;
        }
    }
    return false;
}

}  // namespace

QString Settings::text(const QString& section, const QString& key, const QString& fallback) {
    QString value;
    return lookUp(section, key, &value) ? value : fallback;
}

bool Settings::contains(const QString& section, const QString& key) {
    QString value;
    return lookUp(section, key, &value);
}

bool Settings::readable() {
    QFile f(filePath());
    return f.open(QIODevice::ReadOnly);
}

QString Settings::filePath() {
    const QString folder = testFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                               : testFolder();
    return QDir(folder).filePath(applicationName() + QStringLiteral(".ini"));
}

void Settings::setFolderForTests(const QString& folder) { testFolder() = folder; }

}  // namespace platform
