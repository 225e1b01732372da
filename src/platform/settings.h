#pragma once
// The per-user program settings, read only. They live in an INI file under the
// standard per-user configuration folder, application "Orlimar2011"; the
// program never writes them (the installer or the run script does).
#include <QString>
#include <QVariant>

namespace platform {

class Settings {
public:
    static QString applicationName() { return QStringLiteral("Orlimar2011"); }

    // Text of section/key, or `fallback` when the key is missing.
    static QString text(const QString& section, const QString& key, const QString& fallback = QString());
    static bool contains(const QString& section, const QString& key);

    // Full path of the settings file in use (for the README and diagnostics only).
    static QString filePath();

    // Tests point the settings at a folder of their own.
    static void setFolderForTests(const QString& folder);
};

}  // namespace platform
