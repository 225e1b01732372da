#include "platform/shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace platform {

namespace {
ShellResponder& responder() {
    static ShellResponder r;
    return r;
}

// A scheme has at least two letters, so "C:\x" and "D:/x" stay drive paths.
bool hasScheme(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// How long the desktop's opener is given to say that nothing can open a file.
constexpr int kOpenerVerdictMs = 1500;

// QDesktopServices only says whether the desktop's opener started, which it
// does also for a file that no program opens. The opener says so by its exit
// status; one still running after a moment has started a program and waits
// for it, which counts as opened.
bool OpenLocalFile(const QString& path) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // No parent: a program still showing the file outlives this one.
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {path});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kOpenerVerdictMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Kept in view until it ends: at our own exit it is left running, not
    // lost. The set itself is never destroyed, so it outlives the exit too.
    static auto* running = new QSet<QProcess*>;
    running->insert(process);
    QObject::connect(process, &QProcess::finished, process, [process] {
        running->remove(process);
        process->deleteLater();
    });
    return true;
}
#else
bool OpenLocalFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
#endif

QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
}  // namespace

QUrl Shell::urlFor(const QString& fileOrUrl) {
    const QString text = fileOrUrl.trimmed();
    if (text.isEmpty())
        return QUrl();
    if (hasScheme(text))
        return QUrl(text, QUrl::TolerantMode);
    // Addresses were often typed without the scheme.
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(text).absoluteFilePath()));
}

bool Shell::open(const QString& fileOrUrl) {
    const QUrl url = urlFor(fileOrUrl);
    if (!url.isValid())
        return false;
    // Tell the caller now rather than leave the desktop to fail silently.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    const ShellRecord record{ShellAction::Open, url, QString(), QStringList()};
    if (responder())
        return responder()(record);
    if (url.isLocalFile())
        return OpenLocalFile(url.toLocalFile());
    return QDesktopServices::openUrl(url);
}

bool Shell::startProgram(const QString& program, const QStringList& arguments) {
    if (program.trimmed().isEmpty())
        return false;
    const ShellRecord record{ShellAction::StartProgram, QUrl(), program, arguments};
    if (responder())
        return responder()(record);
    return QProcess::startDetached(program, arguments);
}

void Shell::setClipboardText(const QString& text) {
    if (QClipboard* c = clipboard())
        c->setText(text);
}

QString Shell::clipboardText() {
    QClipboard* c = clipboard();
    return c ? c->text() : QString();
}

void Shell::setClipboardImage(const QImage& image) {
    if (QClipboard* c = clipboard())
        c->setImage(image);
}

QImage Shell::clipboardImage() {
    QClipboard* c = clipboard();
    return c ? c->image() : QImage();
}

void Shell::setResponder(ShellResponder r) { responder() = std::move(r); }

}  // namespace platform
