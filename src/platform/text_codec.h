#pragma once
// GBK (Windows code page 936): the code page of the shared database's text
// files and of the labels a mobile client reads.
#include <QByteArray>
#include <QString>

namespace platform {

class Gbk {
public:
    // Characters GBK cannot hold become "?", as Windows writes them.
    static QByteArray encode(const QString& text);
    // Sequences code page 936 does not define become U+FFFD, an incomplete
    // last character too.
    static QString decode(const QByteArray& bytes);
    // The characters of `text` GBK cannot hold, each once, in the order they
    // first appear; empty when it holds them all.
    static QString unencodable(const QString& text);
};

// `text` with every lone surrogate (half of a pair without its other half)
// replaced by U+FFFD, so that no encoder turns it into "?" or swallows the
// character after it; the text itself when it has none.
QString WithLoneSurrogatesReplaced(const QString& text);

}  // namespace platform
