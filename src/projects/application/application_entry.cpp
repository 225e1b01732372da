// What the sheet's save leaves in the lists: a new project at the end of the
// new-project list and open on the sheet, a rewritten one in its row, and the
// register read again when another user was first; and the picked address
// written into the sheet.
#include <QLineEdit>

#include "app/globals.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "projects/application/address_picker.h"
#include "projects/application/application_window.h"
#include "projects/application/entry_sheet.h"

namespace projects {

bool frm工程项目立项申请::保存() {
    switch (Picture3->save(OfficeDetails, app::Login().CurrentStaffNo)) {
    case EntrySave::Inserted: {
        // Listed as saved, even for another office than the register's.
        lists.NewProjects.append(Picture3->saved());
        const int r = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(r + 1);
        WriteRegisterRow(*MSFlexGrid1, r, ProjectState::New, lists.NewProjects.last(), QString());
        app::WidenToLongestTexts(*MSFlexGrid1, 1, MSFlexGrid1->cols() - 2);
        fitListGrid(MSFlexGrid1);
        Label1[ApplicationLabel::NewCount]->setText(QString::number(lists.NewProjects.size()));
        MSFlexGrid1->setRow(r);
        立项内容(r);
        return true;
    }
    case EntrySave::Updated: {
        // The entry and grid row of the project the sheet shows.
        const QString number = Picture3->projectNumber();
        for (int i = 0; i < lists.NewProjects.size(); ++i) {
            ProjectListEntry& e = lists.NewProjects[i];
            if (e.立项编号 != number)
                continue;
            CopyFields(Picture3->savedFields(), e);
            const int r = i + 1;
            if (r < MSFlexGrid1->rows() && MSFlexGrid1->textMatrix(r, 1) == number)
                WriteRegisterRow(*MSFlexGrid1, r, ProjectState::New, e, QString());
        }
        return true;
    }
    case EntrySave::Taken:
        获取零星工程项目();
        platform::MsgBox::information(kProjectChangedMeanwhile);
        break;
    case EntrySave::Refused:
    case EntrySave::Failed: break;
    }
    return false;
}

QString frm工程项目立项申请::UnsavedWork() const {
    return !Picture3->isHidden() && Picture3->hasUnsaved() ? QStringLiteral("立项申请") : QString();
}

bool frm工程项目立项申请::SaveUnsavedWork() { return 保存(); }

bool frm工程项目立项申请::saveBeforeSubmitting(const QString& number) {
    // Submitting locks the project: what is typed on its sheet is stored
    // first, as 确定 stores it, or the submission does not go ahead.
    if (number.isEmpty() || Picture3->isHidden() || Picture3->projectNumber() != number || !Picture3->hasUnsaved())
        return true;
    return 保存();
}

void frm工程项目立项申请::Command2_Click() {
    Picture3->Text1[3]->setText(Picture8->address());
    Picture8->hide();
}

}  // namespace projects
