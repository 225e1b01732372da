/*
 * Writes the settings file that tests run the program with. The target is whatever
 * platform::Settings::filePath() gives at that moment, so the settings folder has to be set before
 * writeIni() is called, as the TestSettings constructor does.
 */
#include "support/test_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "platform/settings.h"

namespace testsupport {

QString sourceDir() { return QStringLiteral(ESTATE_SOURCE_DIR); }

TestSettings::TestSettings(const QMap<QString, QString>& values) {
    platform::Settings::setFolderForTests(dir_.path());
    write(values);
}

TestSettings::~TestSettings() = default;

void TestSettings::write(const QMap<QString, QString>& values) const { writeIni(values); }

// Replaces the whole file on each call; keys of an earlier call that are not passed again are
// gone.
void writeIni(const QMap<QString, QString>& values) {
    // Grouped by section, values as written (as an installer would).
    QMap<QString, QStringList> sections;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Splits at the first slash: "DBConfig/Driver" with "SQLite" becomes the line
        // "Driver=SQLite" under [DBConfig].
        const int slash = it.key().indexOf('/');
        sections[it.key().left(slash)] << it.key().mid(slash + 1) + '=' + it.value();
    }
    QString text;
    for (auto it = sections.begin(); it != sections.end(); ++it)
        text += '[' + it.key() + "]\n" + it.value().join('\n') + "\n\n";
    QFile f(platform::Settings::filePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << f.fileName().toStdString();
    f.write(text.toUtf8());
}

}  // namespace testsupport
