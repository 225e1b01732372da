#pragma once
// The approval records of one project, step by step: who decides or decided,
// when, how and with which opinion. The application, approval and
// confirmation windows show the same list.
#include <QString>
#include <functional>

#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace projects {

// The list's five columns: 序, 审批人, 审批日期, 审批结果, 审批意见. The
// opinion takes the width the others leave, also when the grid is resized.
void SetUpApprovalStatusGrid(platform::FlexGrid* grid);

// Fills the grid with the records of the project `number` in step order. A
// waiting step names the holder of its post; a decided one its approver.
// The person, date and result columns widen to their longest texts, and a
// row grows for a long or many-line opinion.
db::Status FillApprovalStatus(platform::FlexGrid* grid, const QString& number);

// The lines a decided row's opinion needs in a column `columnWidth` twips
// wide, `textWidth` giving a text's width in twips; 0 when the widest line
// fits and the row keeps its height. Each line break adds one, each line too
// wide for the column as many more as it takes.
int OpinionLines(const QString& opinion, int columnWidth, const std::function<double(const QString&)>& textWidth);

}  // namespace projects
