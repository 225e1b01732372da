// The project and document windows' actions over work not yet stored: a box
// typed, a pick from a list, tree or button, an entry in a panel that was
// closed, a correction right after a save.
#include "unsaved_work.h"

#include "support/scripted_dialogs.h"

namespace unsavedwork {
namespace {

// ---- 事务处理's 其他记录: a file path left in the file panel, not taken
// with 确定, when another cell is clicked.

// The other record `name` of TJ-03(2026)-00000203: "name|recorder|file|bytes of the file".
Reading OtherRecordFile(const char* name) {
    const QString n = QString::fromUtf8(name);
    return [n] {
        QStringList rows;
        for (const QString& row : Texts({"SELECT 记录名称, 记录人, coalesce(记录文件名, ''), 记录内容 FROM 零星工程其他记录"
                                         " WHERE 工程编号 = ? AND 记录名称 = ?",
                                         {"TJ-03(2026)-00000203", n}}))
            rows << row.section('|', 0, 2) + "|" +
                        QString::number(row.section('|', 3) == "<null>" ? 0 : row.section('|', 3).size());
        return rows;
    };
}
// A file of 11 bytes in the work folder.
QString ReportFile(UnsavedWork& t) {
    const QString path = t.work.filePath(QStringLiteral("报告.pdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF report");
    return path;
}
// A new record with its file panel opened by the file cell's link.
void OpenNewRecordsFilePanel(UnsavedWork& t, const char* name) {
    t.newOtherRecord("TJ-03(2026)-00000203", QString::fromUtf8(name), QStringLiteral("李娜"));
    platform::FlexGrid* records = UnsavedWork::grid(t.transactions, "MSFlexGrid6(3)");
    testsupport::click(t.transactions, "MSFlexGrid6(3)", records->rows() - 1, 5);
    t.transactionLabel(projects::transactions_labels::kRecordFileLink);
}
UnsavedCase FilePathCase(const char* name, std::function<void(UnsavedWork&)> choose, int clickedRow, int clickedCol) {
    return {name,
            kManager,
            [=](UnsavedWork& t) {
                OpenNewRecordsFilePanel(t, "验收单");
                choose(t);
                platform::FlexGrid* records = UnsavedWork::grid(t.transactions, "MSFlexGrid6(3)");
                testsupport::click(t.transactions, "MSFlexGrid6(3)", clickedRow < 0 ? records->rows() - 1 : clickedRow,
                                   clickedCol);
            },
            [](UnsavedWork& t) { t.transactionLabel(projects::transactions_labels::kSaveOtherRecord); },
            OtherRecordFile("验收单"),
            {"验收单|李娜|报告.pdf|11"},
            {"SELECT * FROM 零星工程其他记录 ORDER BY ID"},
            {"文件"}};
}
void TypePath(UnsavedWork& t) { testsupport::retype(t.transactions, "Text11", ReportFile(t)); }
void BrowsePath(UnsavedWork& t) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectOpen(ReportFile(t));
    testsupport::click(t.transactions, "Command11(0)");
    EXPECT_TRUE(dialogs.done());
}
const UnsavedCase kOtherRecordCases[] = {
    FilePathCase("FilePathTypedThenAnotherRowClicked", TypePath, 1, 3),
    FilePathCase("FilePathTypedThenTheNameCellClicked", TypePath, -1, 3),
    FilePathCase("FileBrowsedThenAnotherRowClicked", BrowsePath, 1, 5),
};
INSTANTIATE_TEST_SUITE_P(OtherRecordFiles, UnsavedWork, ::testing::ValuesIn(kOtherRecordCases), CaseName);

}  // namespace
}  // namespace unsavedwork
