#pragma once
// The read-only application sheet of a project with its attachments, shown
// over the confirmation and transactions windows. It owns its boxes, grid and
// "返回"; each window names the number label and the grid as it knows them.
#include <QFrame>
#include <QList>
#include <QSize>
#include <QString>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
}

namespace projects {

class ApplicationSheetView : public QFrame {
public:
    // The window's names of the controls: the number label Label1(numberLabel),
    // the title Label1(titleLabel) (unnamed when negative) and the grid.
    struct Names {
        int numberLabel;
        int titleLabel;
        QString attachmentGrid;
    };
    // "返回", the same in both windows.
    static constexpr int kBackLabel = 120;

    ApplicationSheetView(const Names& names, QWidget* parent = nullptr);

    // The size the sheet keeps; a smaller window shows less of it.
    static QSize designSize();

    // Fills the sheet with the project `projectNumber` and shows it in front.
    // A project not found, or whose office is unknown, leaves the sheet as it
    // was, shown or not.
    void open(const QString& projectNumber);

    std::array<QPlainTextEdit*, 10> Text20{};
    QLabel* NumberLabel = nullptr;
    platform::FlexGrid* Attachments = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillAttachments(const QString& projectNumber);
    void Attachments_Click();
    void Attachments_DblClick();
    void fitAttachments();

    // Per attachment row: written out once, then opened from its copy.
    QList<bool> fetched_;
};

}  // namespace projects
