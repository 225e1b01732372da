#pragma once
// The per-user program settings, read only: the INI file "Orlimar2011.ini" in
// the standard per-user configuration folder (~/.config), sections and keys as
// the shared installation uses them. The program never writes it (the
// installer or the run script does).
#include <QString>

namespace platform {

class Settings {
public:
    static QString applicationName() { return QStringLiteral("Orlimar2011"); }

    // Text of section/key, or `fallback` when the key is missing.
    static QString text(const QString& section, const QString& key, const QString& fallback = QString());
    static bool contains(const QString& section, const QString& key);
    // Whether the settings file exists and can be read; without it every key reads as missing.
    static bool readable();

    // Full path of the settings file in use (for the README and diagnostics only).
    static QString filePath();

    // Tests point the settings at a folder of their own.
    static void setFolderForTests(const QString& folder);
};

}  // namespace platform
