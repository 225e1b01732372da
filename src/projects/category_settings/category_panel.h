#pragma once
// The category panel of 工程项目类别及审批环节设置 (Picture1): a category's
// name, number letters and mode, opened on a category of the list or blank
// for a new one, with 新增, 保存, 删除 and 关闭. It keeps the list index of the
// category it was opened on, so that a save or a delete acts on that one
// even after another category was picked in the list.
#include <QFrame>
#include <QString>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/label_array.h"
#include "app/unsaved_edits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace projects {

// The labels of the window and its panel (Label1(n)) by their role.
enum class CategoryLabel { ChooseCaption = 0, StepsTitle = 1, NameCaption = 2, LettersCaption = 3 };
inline constexpr int kCategoryLabels = 4;

class CategoryPanel : public QFrame {
public:
    explicit CategoryPanel(QWidget* parent);

    // Blank, on no category (the delete disabled).
    void openBlank();
    // On the category of list index `index`, with its name, letters and mode.
    void openOn(int index, const QString& name, const QString& letters, bool parallel);
    // The list index the panel was opened on; none when blank or the list was read again.
    std::optional<int> openedOn() const { return openedOn_; }
    void forget() { openedOn_.reset(); }
    // 新增: empties the boxes, forgets the category and turns the add mode on or off.
    void toggleAdding();
    bool adding() const { return addMode_.on(); }

    void clearBoxes();
    // Whether the boxes hold anything else than when the panel was filled or emptied.
    bool edited() const { return typed_.any(); }
    // The same for the name and letters, which 新增 empties (the mode stays).
    bool namesEdited() const { return names_.any(); }
    QString name() const;
    QString letters() const;
    bool parallel() const;

    app::ControlArray<CategoryLabel, QLabel, kCategoryLabels> Label1;
    std::array<QLineEdit*, 2> Text1{};
    QCheckBox* Check1 = nullptr;
    std::array<QPushButton*, 4> Command4{};  // 新增, 保存, 删除, 关闭

private:
    app::AddMode addMode_;
    std::optional<int> openedOn_;
    app::UnsavedEdits typed_;
    app::UnsavedEdits names_;
};

}  // namespace projects
