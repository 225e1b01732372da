#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
// Same name as the settings file's application, so both are found together.
const QString workFolderName = QStringLiteral("Orlimar2011");
constexpr int maxNameBytes = 255;  // NAME_MAX of Linux file systems
constexpr int maxKeptExtension = 16;

QString& programOverride() {
    static QString s;
    return s;
}
QString& workOverride() {
    static QString s;
    return s;
}

QString ensured(const QString& folder) {
    QDir().mkpath(folder);
    return folder;
}

bool isBidiControl(char16_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Control characters, unpaired surrogates and direction overrides (which make
// "exe.jpg" look like "gpj.exe") have no place in a file name.
QString withoutControls(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            out.append(c).append(name.at(++i));
            continue;
        }
        if (c.isSurrogate()) {
            out.append(QChar::ReplacementCharacter);  // half of a pair: "?" would hide what it was
            continue;
        }
        if (c.category() == QChar::Other_Control || isBidiControl(c.unicode()))
            continue;
        out.append(c);
    }
    return out;
}

QString trimmedName(QString name) {
    name = name.trimmed();
    // Windows drops trailing dots and blanks, which also turns "." and ".." into nothing.
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    return name;
}

bool isDeviceName(const QString& name) {
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    if (fixed.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3) >= u'1' && stem.at(3) <= u'9';
}

// Cuts whole characters (never half a surrogate pair) off the end of `text`
// until it takes at most `bytes` bytes in UTF-8.
QString cutToBytes(QString text, int bytes) {
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    return text;
}

QString shortened(const QString& name) {
    if (name.toUtf8().size() <= maxNameBytes)
        return name;
    // Keep the extension so that the file still opens with the right program.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 && name.size() - dot <= maxKeptExtension ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - extension.size());
    return trimmedName(cutToBytes(stem, maxNameBytes - int(extension.toUtf8().size()))) + extension;
}
}  // namespace

QString AppPaths::programFolder() {
    return programOverride().isEmpty() ? QCoreApplication::applicationDirPath() : programOverride();
}

QString AppPaths::workFolder() {
    if (!workOverride().isEmpty())
        return ensured(workOverride());
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + workFolderName);
}

QString AppPaths::tempFolder() { return ensured(workFolder() + QStringLiteral("/Temp")); }

void AppPaths::setProgramFolder(const QString& folder) { programOverride() = folder; }

void AppPaths::setWorkFolder(const QString& folder) { workOverride() = folder; }

QString AppPaths::plainFileName(const QString& name) {
    QString plain = withoutControls(name);
    // Names kept from the old program may carry the folder they came from.
    const qsizetype separator = std::max(plain.lastIndexOf(u'/'), plain.lastIndexOf(u'\\'));
    if (separator >= 0)
        plain = plain.mid(separator + 1);
    for (QChar& c : plain) {
        if (QStringView(u"<>:\"|?*").contains(c))
            c = u'_';
    }
    plain = trimmedName(plain);
    if (plain.isEmpty())
        return QString();
    if (isDeviceName(plain))
        plain.prepend(u'_');
    return shortened(plain);
}

QString AppPaths::fileInFolder(const QString& folder, const QString& name) {
    const QString plain = plainFileName(name);
    if (plain.isEmpty() || folder.trimmed().isEmpty())
        return QString();
    const QString dir = QDir::cleanPath(folder);
    const QString path = QDir(dir).filePath(plain);
    const QFileInfo info(path);
    if (QDir::cleanPath(info.path()) != dir || info.fileName() != plain)
        return QString();

    // A link placed in the folder must not lead a write elsewhere.
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();  // empty when the link dangles
        const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
        if (target.isEmpty() || canonicalDir.isEmpty() || QFileInfo(target).canonicalPath() != canonicalDir)
            return QString();
    }
    return path;
}

}  // namespace platform
