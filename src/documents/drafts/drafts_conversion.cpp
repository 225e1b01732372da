// Rich text to HTML, a capability of the window that nothing invokes yet.
#include "documents/drafts/drafts_window.h"
#include "documents/drafts/rtf_html/rtf_to_html.h"
#include "platform/rich_text_box.h"

namespace documents {

void frmXZ文件草稿箱New::转换() {
    rtf_html::RtfHtmlConverter converter;
    const rtf_html::ConversionResult result = converter.convert(Text3->textRtf());
    HtmlResult = result.html;
    ConversionError = result.error;
}

}  // namespace documents
