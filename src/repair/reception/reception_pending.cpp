/*
 * Empty bodies for ten members of the reception window: a call to one of them returns at once and
 * changes nothing.
 */
#include "repair/reception/reception_window.h"

namespace repair {

void frm报修接待::FillGrid1() {}
void frm报修接待::Command4_Click() {}
void frm报修接待::Check13_Click() {}
void frm报修接待::Text2_Change() {}
void frm报修接待::Timer1_Timer() {}
void frm报修接待::MSFlexGrid1_DblClick() {}
void frm报修接待::ShowOrderByNumber(const QString&) {}
void frm报修接待::chooseOffice(QComboBox*, const QString&) {}
void frm报修接待::rewriteListRow(int, qint64) {}
void frm报修接待::loadSignature(const QString&) {}

}  // namespace repair
