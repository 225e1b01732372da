#pragma once
// Report source and manner go together: a report through the messaging
// channel came by "微信", an inspection report by "APP", and an owner's or an
// internal report never by either.
#include <QString>
#include <QVariant>
#include <optional>

namespace repair {

// The manners in the order of the manner box; the first is its default.
inline const QString kFirstManner = QStringLiteral("电话");

struct ReportSourceMannerRule {
    // What choosing `source` does to the manner box.
    struct MannerBox {
        std::optional<QString> manner;  // the manner to choose; nothing: unchanged
        std::optional<bool> enabled;    // nothing: unchanged
    };
    static MannerBox OnSource(const QString& source);
    // An internal report being entered drops the owner's name, address and telephone.
    static bool ClearsReporter(const QString& source, bool newReport);
    // The manner a choice in the manner box ends on.
    static QString OnManner(const QString& source, const QString& manner);
    // The manner a save writes for `source`.
    static QString MannerToSave(const QString& source, const QString& manner);
};

// The list's "报修来源及方式" text of an order. A row without a source came
// through the messaging channel.
QString SourceAndMannerText(const QVariant& source, const QVariant& manner);

// The source and manner boxes of an opened order, read back from that text.
struct SourceAndManner {
    bool applies = false;  // false: a text of no known source; the boxes keep their contents
    QString source;
    QString manner;
    bool mannerEnabled = true;
};
SourceAndManner ParseSourceAndManner(const QString& text);

}  // namespace repair
