#include "documents/html_view.h"

#include <unistd.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <memory>

namespace documents {

const QByteArray HtmlView::kScheme = QByteArrayLiteral("estate-page");

namespace {

// The engine takes custom schemes, and shares its contexts, only when told
// before the application object exists. Its sandbox refuses to start as
// root and takes the whole program down with it, so a program run as root
// (the run script on a fresh machine) starts the engine without it; pages
// are our own templates, served from one folder with scripts off.
struct SchemeRegistration {
    SchemeRegistration() {
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QWebEngineUrlScheme scheme(HtmlView::kScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
};
const SchemeRegistration registration;

// Serves the files inside the root folder, and nothing outside it.
class PageFiles : public QWebEngineUrlSchemeHandler {
public:
    explicit PageFiles(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

    void setRoot(const QString& root) { root_ = root; }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QString file = inside(job->requestUrl().path());
        QFile in(file);
        if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QByteArray bytes = in.readAll();
        QByteArray type = QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == u"htm" || suffix == u"html") {
            // Page files are UTF-8 whatever their meta tag says: the byte
            // order mark outranks it.
            type = QByteArrayLiteral("text/html");
            if (!bytes.startsWith("\xEF\xBB\xBF"))
                bytes.prepend("\xEF\xBB\xBF");
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        job->reply(type, buffer);
    }

private:
    // The file of a request path when it lies inside the root; empty otherwise.
    QString inside(const QString& path) const {
        if (root_.isEmpty())
            return QString();
        const QString root = QFileInfo(root_).canonicalFilePath();
        QString relative = path;
        while (relative.startsWith(u'/'))
            relative.remove(0, 1);
        if (root.isEmpty() || relative.isEmpty())
            return QString();
        const QString file = QFileInfo(QDir(root).filePath(relative)).canonicalFilePath();
        if (file.isEmpty() || !file.startsWith(root + u'/') || !QFileInfo(file).isFile())
            return QString();
        return file;
    }

    QString root_;
};

// Every request that is not for our pages is refused: no file, no network.
class OnlyOurPages : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().scheme().toLatin1() != HtmlView::kScheme)
            info.block(true);
    }
};

// A page that stays the one its view was given: only the view's own loads
// navigate it, never a refresh, a link, a form or a change of location that
// the page itself asks for (their targets would only show the engine's page
// of a blocked request).
class GivenPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl&, NavigationType type, bool isMainFrame) override {
        return !isMainFrame || type == NavigationTypeTyped;
    }
};

// Copies what the user typed into the document, so that its HTML holds it,
// and returns the body's HTML.
const QString kBodyWithValues = QStringLiteral(R"((function () {
  if (!document.body) return null;
  for (const e of document.querySelectorAll('input')) {
    const type = (e.getAttribute('type') || '').toLowerCase();
    if (type === 'checkbox' || type === 'radio') {
      if (e.checked) e.setAttribute('checked', 'checked'); else e.removeAttribute('checked');
    } else if (type !== 'button' && type !== 'submit' && type !== 'image' && type !== 'file') {
      e.setAttribute('value', e.value);
    }
  }
  for (const t of document.querySelectorAll('textarea')) t.textContent = t.value;
  for (const s of document.querySelectorAll('select'))
    for (const o of s.options) {
      if (o.selected) o.setAttribute('selected', 'selected'); else o.removeAttribute('selected');
    }
  return document.body.innerHTML;
})())");

// The fields' values as the user left them, without touching the document.
const QString kFormState = QStringLiteral(R"((function () {
  if (!document.body) return null;
  const fields = [];
  for (const e of document.querySelectorAll('input, textarea, select')) {
    const type = (e.getAttribute('type') || '').toLowerCase();
    if (e.tagName === 'SELECT') fields.push(Array.from(e.options, o => o.selected ? '1' : '0').join(''));
    else if (type === 'checkbox' || type === 'radio') fields.push(e.checked ? '1' : '0');
    else if (!['button', 'submit', 'reset', 'image', 'file', 'hidden'].includes(type)) fields.push(e.value);
  }
  return JSON.stringify([document.querySelectorAll('tr').length, fields]);
})())");

PageFiles* HandlerOf(QWebEngineProfile* profile) {
    return const_cast<PageFiles*>(static_cast<const PageFiles*>(profile->urlSchemeHandler(HtmlView::kScheme)));
}

// Runs the event loop until `done` is set or `timeoutMs` passes.
bool WaitFor(const bool& done, int timeoutMs, QEventLoop& loop) {
    if (done)
        return true;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    return done;
}

}  // namespace

HtmlView::HtmlView(QWidget* parent) : QWebEngineView(parent) {
    // A profile of its own, kept in memory: no cache or cookies on disk.
    profile_ = new QWebEngineProfile(this);
    profile_->installUrlSchemeHandler(kScheme, new PageFiles(profile_));
    profile_->setUrlRequestInterceptor(new OnlyOurPages(profile_));
    auto* page = new GivenPage(profile_, this);
    QWebEngineSettings* s = page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    setPage(page);
}

HtmlView::~HtmlView() {
    // The page goes before the profile it was made with.
    delete page();
}

void HtmlView::setRoot(const QString& folder) {
    root_ = folder;
    HandlerOf(profile_)->setRoot(folder);
}

QString HtmlView::root() const { return root_; }

QUrl HtmlView::urlOf(const QString& relativePath) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(u'/' + QString(relativePath).replace(u'\\', u'/'));
    return url;
}

bool HtmlView::openPage(const QString& relativePath, int timeoutMs) {
    bool done = false;
    bool ok = false;
    QEventLoop loop;
    const auto connection = connect(this, &QWebEngineView::loadFinished, &loop, [&](bool success) {
        done = true;
        ok = success;
        loop.quit();
    });
    given_ = urlOf(relativePath);
    loaded_ = false;
    load(given_);
    WaitFor(done, timeoutMs, loop);
    disconnect(connection);
    loaded_ = done && ok;
    return loaded_;
}

bool HtmlView::showsGivenPage() const { return loaded_ && url() == given_; }

std::optional<QVariant> HtmlView::runScript(const QString& script, int timeoutMs) {
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [state, guard](const QVariant& result) {
        state->first = true;
        state->second = result;
        if (guard)
            guard->quit();
    });
    WaitFor(state->first, timeoutMs, loop);
    if (!state->first)
        return std::nullopt;
    return state->second;
}

std::optional<QString> HtmlView::pageText(const QString& script, int timeoutMs) {
    if (!showsGivenPage())
        return std::nullopt;
    const std::optional<QVariant> result = runScript(script, timeoutMs);
    if (!result || result->isNull() || !result->isValid())
        return std::nullopt;
    return result->toString();
}

std::optional<QString> HtmlView::bodyHtml(int timeoutMs) { return pageText(kBodyWithValues, timeoutMs); }

std::optional<QString> HtmlView::formState(int timeoutMs) { return pageText(kFormState, timeoutMs); }

bool HtmlView::printTo(QPrinter& printer, int timeoutMs) {
    // A field that keeps the focus would print its caret and frame.
    runScript(QStringLiteral("document.activeElement && document.activeElement.blur && document.activeElement.blur()"),
              timeoutMs);
    bool done = false;
    bool ok = false;
    QEventLoop loop;
    QMetaObject::Connection connection;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // A PDF file straight from the engine keeps the page's text as text.
        connection = connect(this, &QWebEngineView::pdfPrintingFinished, &loop, [&](const QString&, bool success) {
            done = true;
            ok = success;
            loop.quit();
        });
        printToPdf(printer.outputFileName(), printer.pageLayout());
    } else {
        connection = connect(this, &QWebEngineView::printFinished, &loop, [&](bool success) {
            done = true;
            ok = success;
            loop.quit();
        });
        print(&printer);
    }
    WaitFor(done, timeoutMs, loop);
    disconnect(connection);
    return done && ok;
}

int CheckHtmlView() {
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    QFile page(folder.filePath(QStringLiteral("check.htm")));
    if (!page.open(QIODevice::WriteOnly) || page.write("<html><body><p id=\"c\">ok</p></body></html>") < 0)
        return 1;
    page.close();
    HtmlView view;
    view.setRoot(folder.path());
    view.resize(200, 100);
    view.show();
    if (!view.openPage(QStringLiteral("check.htm")))
        return 1;
    const std::optional<QString> body = view.bodyHtml();
    return body && body->contains(QLatin1String(">ok<")) ? 0 : 1;
}

}  // namespace documents
