#pragma once
// Codes held as text (offices, areas, categories) and the "code name" entries
// that lists and combos show for them.
#include <QList>
#include <QString>
#include <algorithm>

namespace app {

// The code of a code-name entry: its text before the first blank.
inline QString CodeOf(const QString& entryText) {
    const qsizetype blank = entryText.indexOf(QLatin1Char(' '));
    return blank < 0 ? entryText : entryText.left(blank);
}

// Whether a code holds a blank (any white space), so that CodeOf would not
// give it back whole from its entry: new codes are refused with one.
inline bool CodeHoldsBlank(const QString& code) {
    return std::any_of(code.cbegin(), code.cend(), [](QChar c) { return c.isSpace(); });
}

// Codes held as text go shorter first, then by text, so that 9 comes before 10.
inline bool CodeLess(const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }
template <class T, class Code>
void SortByCode(QList<T>& items, Code code) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return CodeLess(code(a), code(b)); });
}

}  // namespace app
