#pragma once
// User-defined print formats: one row of 自定义打印格式 per format and one row
// of 自定义打印格式详细 per element drawn on the page. Another module designs
// and stores them; this program only reads them.
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantList>

#include "db/result.h"

namespace output {

struct PrintFormat {
    QString ID;
    QString 格式名称;
    QString 使用部门;
    QString 窗体名称;
    QString Sql;   // header query: its first row fills "字段" and "底部字段"
    QString LSql;  // list query: one list row per row
    QString LOrder;
    QString 预览条件;
    QString 说明;
    double 头部 = 0;  // height of the header band: the list starts below it
    double 列表 = 0;  // height of one list row
    double 底部 = 0;  // height of the footer band at the bottom of the page
    double PaperHeight = 0;
    double PaperWidth = 0;
};

struct PrintElement {
    QString ID;
    QString 类别;
    QString 名称;
    QString 内容;
    double T = 0;
    double L = 0;
    double W = 0;
    double H = 0;
    QString 字体;
    QString 字号;
    bool 粗体 = false;
    bool 斜体 = false;
    bool 下划线 = false;
    bool 删除线 = false;
    bool 换行 = false;
    double 行间距 = 1;
    QString FormatString;
    qint16 对齐 = 0;
};

// Element kinds (类别). Footer kinds are these with "底部" in front.
namespace kind {
inline const QString 文字 = QStringLiteral("文字");
inline const QString 时间 = QStringLiteral("时间");
inline const QString 页码 = QStringLiteral("页码");
inline const QString 页数 = QStringLiteral("页数");
inline const QString 图片 = QStringLiteral("图片");
inline const QString 线段 = QStringLiteral("线段");
inline const QString 字段 = QStringLiteral("字段");
inline const QString 合计 = QStringLiteral("合计");
inline const QString 表格 = QStringLiteral("表格");
inline const QString 底部 = QStringLiteral("底部");
inline const QString 列表 = QStringLiteral("列表");
inline const QString 列表文字 = QStringLiteral("列表文字");
inline const QString 列表字段 = QStringLiteral("列表字段");
inline const QString 列表线段 = QStringLiteral("列表线段");
inline const QString 序号 = QStringLiteral("序号");
}  // namespace kind

// Whether an element is a column of the list: every kind containing "列表"
// other than "列表线段", and "序号".
bool IsListColumn(const PrintElement& element);

// A caller's parameter: its name and its value text as the caller wrote it.
struct PrintParameter {
    QString name;
    QString value;
    bool operator==(const PrintParameter&) const = default;
};

// Parameters in their text form: "{}" before each parameter,
// "|@|" between its name and value; the text before the first "{}" is ignored.
QList<PrintParameter> ParseParameterItem(const QString& item);
// The text form of `parameters`.
QString ParameterItem(const QList<PrintParameter>& parameters);
// What a parameter stands for in a query: callers enclose a text value in
// single quotes ("'00001234'"); the value is the text inside them.
QString ParameterValue(const QString& valueText);

// A stored query made ready to run: every "&【name】&" marker of a known
// parameter has become a bound value, so no value can change the statement.
// A marker inside a string constant ('…' or N'…') turns the whole constant,
// N included, into one bound value: doubled quotes read as one, the marker
// replaced by the parameter's value. Markers in
// comments and quoted names, and markers of names no parameter carries, stay
// as they are. The first parameter of a name wins.
struct BoundQuery {
    QString sql;
    QVariantList args;
};
BoundQuery BindParameters(const QString& storedSql, const QList<PrintParameter>& parameters);

// The picture of a picture element from its text: one line per pixel row,
// lines ended by CR LF, each pixel a colour reference (red + 256 × green +
// 65536 × blue) followed by one blank; a negative value, or one that
// overflows, leaves the pixel alone, an empty or unreadable value is black. A row is read only when
// another CR LF follows its own, a value only when a blank follows it.
// Pixels beyond `size` are cut off; the rest of the picture is `background`.
QImage PictureFromText(const QString& text, const QSize& size, const QColor& background);

// The formats that serve a window and a department: `使用部门` contains the
// department code or is Null, `窗体名称` contains the window name; ordered by name.
db::Result<QList<PrintFormat>> LoadPrintFormats(const QString& windowName, const QString& deptCode);
// The elements of a format, in the order of their ID.
db::Result<QList<PrintElement>> LoadPrintElements(qint64 formatId);

}  // namespace output
