#pragma once
// What the document-drafts window decides from values alone: department and
// post texts, the keys and texts of the type tree, a name's settings, the
// mode's document number, the template picture paths, and the layout of its
// panels (in twips).
#include <QString>
#include <QVariant>
#include <optional>

namespace documents {

// A department or post entry "code name": the code before the first blank,
// the name after it (a name may hold blanks of its own).
struct CodeName {
    QString code;
    QString name;
};
CodeName SplitCodeName(const QString& entry);

// Keys of the type tree: a type "<ID> K", a name "<ID> CK", the free group
// and the free document by their own words.
inline const QString kFreeGroupKey = QStringLiteral("自定义");
inline const QString kFreeDocumentKey = QStringLiteral("自定义文件");
QString TypeKey(qint64 id);
QString NameKey(qint64 id);
enum class NodeKind { None, Type, Name, FreeGroup, FreeDocument };
NodeKind KindOfKey(const QString& key);
// The name's ID in a name key; 0 for any other key.
qint64 NameIdOfKey(const QString& key);
// "名称(流程类型)", the parentheses empty when the flow type is Null.
QString NameNodeText(const QString& name, const QVariant& flowType);

// The settings of one document name (文件名称设置), as the saving numbers
// and sends it.
struct FileNameSetting {
    bool 是否通知 = false;
    bool 是否公告 = false;
    QString 印章名称;
    QString 文头;
    bool 是否部门简称 = false;
    bool 是否含年 = false;
    bool 是否含月 = false;
    int 流水号位数 = 6;
    QString 文件编号;
    bool 审批文件 = false;
    QString 流程类型;
};
FileNameSetting FreeDocumentSetting();
// Serial digits of a numbering rule: 6 when Null, 0 or less.
int SerialDigits(const QVariant& stored);

// The stored document's number a mode names: the text after the first "|"
// up to a further "|"; empty when the mode holds no "|".
QString ModeDocumentNumber(const QString& mode);

// A template picture's name relative to the HTML template folder, with "/"
// between its parts; empty when it is absolute or any part is no plain file
// name (empty, "." or "..", or changed by the file-name rule).
QString TemplatePicturePath(const QString& imageName);

// ---- layout, in twips ------------------------------------------------------

// The document-name label in the header: 300 from the right edge, but never
// left of 13320, where its text turns left-aligned.
struct NameLabelPlace {
    int left = 0;
    bool alignLeft = false;
};
NameLabelPlace PlaceNameLabel(int headerWidth, int labelWidth);

// Page widths of the rich-text editor (Option2) and the HTML view (Option4).
enum class PageWidth { Free = 0, A4Portrait = 1, A4Landscape = 2 };
inline constexpr int kRichTextTop = 540;
inline constexpr int kScrollBarHeight = 255;

// The rich-text box inside its panel of inner size W x H, and the scroll bar
// under it: shown when the page is wider than the panel, its range the part
// of the page cut off (the box moves left by the bar's value).
struct RichTextPlace {
    int left = 0;
    int width = 0;
    int height = 0;
    bool scrollShown = false;
    int scrollMax = 0;
};
RichTextPlace PlaceRichText(PageWidth page, int W, int H);

// The web view inside the HTML panel: centred in the width left of the tool
// strip, or at the left with the scroll bar shown when wider than that.
struct HtmlPlace {
    int left = 0;
    int height = 0;
    bool scrollShown = false;
    int visibleWidth = 0;  // the width left of the tool strip
};
inline constexpr int kHtmlStripWidth = 1365;
inline constexpr int kHtmlDesignWidth = 10590;
int HtmlPageWidth(PageWidth page);
HtmlPlace PlaceHtmlView(int browserWidth, int W, int H);

// The colour of palette swatch `index` (0..30), as RGB.
unsigned PaletteColour(int index);
inline constexpr int kPaletteSize = 31;

}  // namespace documents
