#pragma once
// The HTML view of document pages: a web view that shows only pages and
// pictures of one folder (the HTML templates), served by a URL scheme of our
// own and read as UTF-8. Scripts of the page never run, nothing else is
// fetched (no file, no network) and the page never navigates away from the
// one it was given; our own scripts run apart from the page's and read its
// content back, typed form values included.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>
#include <optional>

class QPrinter;
class QWebEngineProfile;

namespace documents {

class HtmlView : public QWebEngineView {
    Q_OBJECT

public:
    // The scheme pages are served by; registered before the application
    // object exists (the library does it when it is loaded).
    static const QByteArray kScheme;

    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // The folder pages and pictures are served from.
    void setRoot(const QString& folder);
    QString root() const;

    // Shows the page at `relativePath` inside the root and waits until it has
    // loaded; false when it did not load in time or is not inside the root.
    bool openPage(const QString& relativePath, int timeoutMs = 15000);
    // The address of a page inside the root.
    static QUrl urlOf(const QString& relativePath);

    // Copies the values typed into the form fields (texts, check boxes,
    // chosen options, text areas) into the document and returns the body's
    // HTML; nothing when the view does not show the page it was given, or
    // the page has no body or does not answer in time.
    std::optional<QString> bodyHtml(int timeoutMs = 5000);
    // What the page's form holds: the value, tick or chosen options of each
    // field in page order, with the number of table rows (a row put in is a
    // change too); nothing as for bodyHtml. The document is left as it is.
    std::optional<QString> formState(int timeoutMs = 5000);
    // Runs `script` apart from the page's own scripts; its result, or
    // nothing when it does not answer in time.
    std::optional<QVariant> runScript(const QString& script, int timeoutMs = 5000);

    // Prints the page; false when printing failed or did not finish in time.
    bool printTo(QPrinter& printer, int timeoutMs = 60000);

private:
    // Whether the view shows, loaded, the page openPage() was last given.
    bool showsGivenPage() const;
    // The text `script` returns from the page given; nothing as for bodyHtml.
    std::optional<QString> pageText(const QString& script, int timeoutMs);

    QWebEngineProfile* profile_ = nullptr;
    QString root_;
    QUrl given_;
    bool loaded_ = false;
};

// Opens a view on a small page of its own and reads it back: 0 when the
// engine works in this process (the client's --check-html-view).
int CheckHtmlView();

}  // namespace documents
