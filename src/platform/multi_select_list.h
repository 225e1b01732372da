#pragma once
// A list box in which the user chooses several items, each click choosing or
// dropping one, as the condition lists of the query windows need.
#include <QListWidget>
#include <QStringList>

namespace platform {

class MultiSelectList : public QListWidget {
public:
    explicit MultiSelectList(QWidget* parent = nullptr);

    // Replaces the items; none is chosen.
    void setItems(const QStringList& texts);
    // The chosen items' texts, in list order.
    QStringList chosenTexts() const;
    // Chooses every item, or none.
    void chooseAll(bool on);
};

}  // namespace platform
