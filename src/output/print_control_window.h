#pragma once
// The print-format window: a caller names itself and its department in a tag
// and hands over its parameters (PrintFor); the window offers the stored
// formats for them, prepares the chosen one from its queries and prints it.
// After a task-order print for the reception it marks the order printed.
#include <QImage>
#include <memory>
#include <optional>

#include "app/child_window.h"
#include "db/result.h"
#include "output/print_data.h"
#include "output/print_format.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace output {

struct RenderJob;

// What one press of 打印 produced.
struct PrintOutcome {
    int pages = 0;               // pages that reached the printer
    bool printerFailed = false;  // the printer refused to start or went away
    QList<db::DbError> errors;   // a table query that failed (its rows are missing)
};

class frm打印控制 : public app::ChildDialog {
public:
    explicit frm打印控制(QWidget* parent = nullptr);
    ~frm打印控制() override;

    // Shows the window modally for a caller: `tag` is its window name, a blank
    // and its department code; `parameters` go into the format's queries. The
    // outcome of the last press of 打印; no pages when nothing was printed.
    // The window is discarded when it closes, so each call starts afresh.
    static PrintOutcome PrintFor(const QString& tag, const QList<PrintParameter>& parameters);

    void 获取自定义打印格式();
    void 读取格式详细(qint32 formatId);
    void 数据处理(qint32 index);
    void 显示图片(const QString& text, double width, double height);
    PrintOutcome 打印();
    void 表格打印(qint32 element);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Combo1_Click();
    void Option1_Click(int index);

    const QList<PrintFormat>& formats() const { return formats_; }
    const QList<PrintElement>& elements() const { return elements_; }
    const PrintData& printData() const { return data_; }
    const PrintLayout& layout() const { return layout_; }
    QPrinter& printer() { return *printer_; }
    QImage picture12() const { return picture12_; }

protected:
    void Form_Load() override;
    // Each showing offers the formats for the caller's Tag and parameters.
    void Form_Activate() override;

private:
    void wire();
    static frm打印控制* defaultInstance();
    void showPrinter();
    void updateLayout();
    void showError(const db::DbError& error);
    bool markOrderPrinted();

    // The caller's tag and parameters.
    QString Tag;
    QList<PrintParameter> parameters_;
    PrintOutcome* outcome_ = nullptr;  // where PrintFor collects the outcome

    std::unique_ptr<QPrinter> printer_;
    QLabel* Label1[4] = {};
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option1[2] = {};
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLabel* Picture12 = nullptr;
    QImage picture12_;

    QList<PrintFormat> formats_;
    QList<PrintElement> elements_;
    PrintData data_;
    PrintLayout layout_;
    std::optional<db::DbError> prepareError_;
    RenderJob* job_ = nullptr;
    bool filling_ = false;
    bool printerChosen_ = false;
};

// The caller's side of a print with a stored format (reception, repair
// centre): PrintFor with the tag of the window name and department code.
PrintOutcome PrintWithCustomFormat(const QString& windowName, const QString& deptCode,
                                   const QList<PrintParameter>& parameters);

// Whether a stored format serves the window and department; callers print
// the fixed task-order page when none does.
db::Result<bool> HasCustomFormat(const QString& windowName, const QString& deptCode);

}  // namespace output
