/*
 * Formats the numbered object names that NewLabel and NewActionLabel give their labels.
 */
#include "projects/label_array.h"

namespace projects {

QString LabelName(int index) { return QStringLiteral("Label1(%1)").arg(index); }

}  // namespace projects
