// The client itself starts the document pages' web engine, whoever runs it:
// as root the engine's sandbox would end the whole program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

TEST(HtmlViewStartUp, TheClientOpensAViewWithoutTheSandboxVariable) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#if defined(__SANITIZE_ADDRESS__)
    // A sanitized client loads the engine as this program does: the same one
    // check stays off (see support/engine_sanitizer_defaults.cpp).
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       options + (options.isEmpty() ? "" : ":") + QStringLiteral("new_delete_type_mismatch=0"));
#endif
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(ESTATE_CLIENT_BINARY), {QStringLiteral("--check-html-view")});
    ASSERT_TRUE(client.waitForStarted());
    ASSERT_TRUE(client.waitForFinished(120000)) << "the client did not end";
    const QString output = QString::fromLocal8Bit(client.readAll());
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit) << qPrintable(output);
    EXPECT_EQ(client.exitCode(), 0) << "running as " << (geteuid() == 0 ? "root" : "a user") << ": "
                                    << qPrintable(output);
}
