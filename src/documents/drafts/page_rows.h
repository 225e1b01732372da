#pragma once
// The table rows an HTML template marks as insertable: a row whose start tag
// begins "<TR NAME=" with the name in double quotes. A copy of it, without
// the name, can be put above it any number of times.
#include <QList>
#include <QString>
#include <optional>

namespace documents {

struct InsertableRow {
    QString name;
    // The start tag from "<TR" through the name's closing quote, as the page
    // writes it.
    QString marker;
    // The row through its "</TR>" with the marker made a plain "<TR "; empty
    // when the row is not closed.
    QString copy;
};

// The insertable rows of a page's HTML, in page order; tags in any letter
// case. A name not in double quotes is not listed.
QList<InsertableRow> InsertableRows(const QString& html);

// The page with `copy` put just before the first `marker`; nothing when the
// marker is no longer in the page.
std::optional<QString> WithRowInserted(const QString& html, const QString& marker, const QString& copy);

}  // namespace documents
