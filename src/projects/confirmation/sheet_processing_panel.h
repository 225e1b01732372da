#pragma once
// The processing panel of 工程确认 (Picture11, "工程项目确认单确认处理"): the
// issued sheet of a confirming project, the pictures of the signed sheet and
// the funder's answer.
#include <QFrame>
#include <QList>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/unsaved_edits.h"
#include "app/unsaved_work.h"
#include "app/write_outcome.h"
#include "projects/confirmation/confirmation_labels.h"
#include "projects/confirmation/confirmation_lists.h"

class QDate;
class QImage;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FlexGrid;
class MonthDropDown;
}  // namespace platform

namespace projects {

class SheetProcessingPanel : public QFrame, public app::UnsavedWorkHolder {
public:
    explicit SheetProcessingPanel(QWidget* parent = nullptr);

    // The size the panel is drawn in; a narrow window shows less of it.
    static QSize designSize();

    // Shows the issued sheet of `entry`'s project and its pictures; an answer
    // begun for another sheet is cleared.
    void open(const ConfirmationListEntry& entry);
    // The sheet shown; empty when the project has none.
    const SheetKey& key() const { return key_; }

    // Label1(96): the application sheet of the project shown.
    std::function<void(const QString& project)> onApplicationWanted;
    // The answer was written, or another user had answered meanwhile.
    std::function<void(app::WriteOutcome)> onAnswered;

    void Label1_Click(int index);
    // 处理完成: the answer recorded and handed on; false when it was refused
    // or another user had answered first.
    bool finish();
    // Fills the panel for the project `projectNo`.
    void 获取确认单内容(const QString& projectNo);
    // Records the funder's answer; nothing, with nothing written, when a
    // check failed or the write failed.
    std::optional<app::WriteOutcome> 确认完成处理();
    // Picks a picture, stores it with the project and adds it to the strip.
    void 添加图片附件();
    // Removes nothing: stored pictures stay with the project.
    void 删除图片附件();
    void Command4_Click(int index);
    void Image3_Click(int index);
    void Command6_Click();
    void MonthView1_DateClick(const QDate& day);

    ConfirmationLabels Label1{};
    platform::FlexGrid* MSFlexGrid7 = nullptr;  // the pictures, one column each
    // Per strip column: the attachment ID of a picture added while the panel
    // is open, 0 for one loaded with the sheet.
    QList<qint64> MSFlexGrid7ColData;
    std::array<QPushButton*, 2> Command4{};  // 添加, 删除
    std::array<QToolButton*, 2> Image3{};    // 确认, 未确认
    QFrame* Shape2 = nullptr;                // Shape2(47): the frame around the chosen answer
    QLineEdit* Text8 = nullptr;              // the date of the answer
    QToolButton* Command6 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;
    QLineEdit* Text7 = nullptr;       // the signer
    QPlainTextEdit* Text9 = nullptr;  // the funder's opinion

    // An answer chosen or typed and not recorded: 处理完成 takes it.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override { return finish(); }
    void DropUnsavedWork() override;

private:
    void build();
    void wire();
    // Puts `picture` into a new strip column; `name` goes into the hidden
    // row, `id` into the column data.
    void addStripPicture(const QImage& picture, const QString& name, qint64 id);
    void clearAnswer();

    SheetKey key_;
    bool confirmedChosen_ = true;  // 确认 chosen, else 未确认
    app::UnsavedEdits answer_;     // an empty answer counts as nothing typed
};

}  // namespace projects
