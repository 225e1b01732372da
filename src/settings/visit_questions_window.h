#pragma once
// 维修服务回访内容设置: the questionnaire of the return visit. Each question
// (PG回访内容) has a note and its answer options (PG回访内容选项); questions
// are edited with their options on a floating panel. The return-visit window
// records answers as texts, so changes here never alter recorded answers.
#include <QString>
#include <array>

#include "app/child_window.h"
#include "app/stored_rows.h"
#include "app/unsaved_edits.h"
#include "platform/grid_editors.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace settings {

// The 选项 cell of a question: "□ " and the option, one option a line.
QString OptionsCellText(const QStringList& options);

class frm维修服务回访内容设置 : public app::ChildWindow {
public:
    explicit frm维修服务回访内容设置(QWidget* parent = nullptr);

    // Loads the question list, each question with its options.
    void 内容列表();
    // Loads into the option list the options of the question in Text1Tag.
    void 选项列表();

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void MSFlexGrid2_Click();
    void Text2_Enter();
    void Text1_GotFocus();
    void Picture1_Resize();

    // The height of a question row with `options` options (twips): one line
    // of the list's font for each option, and one line when there is none.
    int QuestionRowHeight(int options) const;

    QSize sizeHint() const override;

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;
    void DropUnsavedWork() override;

    QFrame* Shape1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QFrame* Picture1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Picture2 = nullptr;
    std::array<QLabel*, 4> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    platform::FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;

    // The panel's Tag: "ADD" for a new question, "EDIT" for a stored one.
    QString Picture2Tag;
    // Tag of Text1(0): the ID of the stored question on the panel.
    QString Text1Tag;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void Form_Load() override;
    void openOptionEditor(bool focus);
    void openPanel();
    int questionRowOf(const QString& id) const;
    // Ends adding options: a new option typed is kept in its row, an empty
    // new row is taken away.
    void leaveOptionMode();

    platform::GridEditors optionEditor_;
    app::AddMode optionMode_;
    // The panel's question and options as filled or saved.
    app::UnsavedEdits questionEdits_;
    app::StoredRows storedOptions_;
};

}  // namespace settings
