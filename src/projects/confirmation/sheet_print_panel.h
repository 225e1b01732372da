#pragma once
// The print panel of 工程确认 (Picture10, "工程确认单打印文件输出"): the saved
// sheet issued as a Word document made from a template, with the funds
// freeze; the template's path remembered.
#include <QFrame>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

#include "app/unsaved_work.h"
#include "app/write_outcome.h"
#include "projects/confirmation/confirmation_lists.h"
#include "projects/confirmation/sheet_store.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace projects {

// What the print panel issues: the sheet, what the funds freeze needs of its
// project, and the sheet's texts as the document shows them.
struct SheetPrintJob {
    SheetKey key;
    StoredSheet sheet;                              // the sheet as stored when the panel opened
    QString department;                             // 对应部门
    QString category;                               // 工程类别
    QString name;                                   // 工程名称
    QString budgetText;                             // the sheet's budget as its box shows it
    QString documentName;                           // the name the panel proposes for the document
    QList<QPair<QString, QString>> documentValues;  // placeholder, text
};

class SheetPrintPanel : public QFrame, public app::UnsavedWorkHolder {
public:
    explicit SheetPrintPanel(QWidget* parent = nullptr);

    // The size the panel is drawn in; a narrow window shows less of it.
    static QSize designSize();

    // Shows the panel for the saved sheet of `job`, with the remembered
    // template; false when the user stays with a template path he typed.
    bool open(const SheetPrintJob& job);
    const SheetKey& key() const { return job_.key; }

    // After the issue, or when another user was first.
    std::function<void(app::WriteOutcome)> onIssued;
    // Before 确定 issues: `job` made again from the sheet as its panel holds
    // it now, saved, when that was changed since; false when it could not be
    // saved (the user was told).
    std::function<bool(SheetPrintJob& job)> onIssueWanted;

    void Command5_Click(int index);
    void 读入模板默认路径();
    // False, after saying why, when the path was not written.
    bool 保存模板路径();
    // Makes the document from the template, fills, protects and stores it in
    // the sheet; false, after saying why, when it was not made.
    bool Word文件生成();
    // Stores the work folder's file `fileName` in the sheet `sheetNo`; false,
    // after saying why, when the issue stops.
    bool 保存确认单文件(const QString& sheetNo, const QString& fileName);
    // 确定: the document, then the funds freeze and the issue date together.
    void 确认单出具();

    std::array<QLineEdit*, 2> Text6{};       // the template, the document's name
    std::array<QPushButton*, 5> Command5{};  // 退出, 确定, 搜索合同文件, 搜索合同模版文件, 保存…
    QLabel* Label2 = nullptr;

    // A template path typed and not remembered: its save button takes it.
    // The document's name is made afresh for every sheet and is no work.
    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override { return 保存模板路径(); }
    void DropUnsavedWork() override;

private:
    void build();
    void wire();
    // Whether the sheet is still as the panel read it; otherwise, or after a
    // failed read, says so and false.
    bool sheetUnchanged();

    SheetPrintJob job_;
    QString storedPath_;  // the template path as remembered, "" when none is
};

}  // namespace projects
