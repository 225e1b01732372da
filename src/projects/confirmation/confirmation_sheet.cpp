/*
 * Defines wireSheet with an empty body, so calling it connects nothing.
 */
#include "projects/confirmation/confirmation_window.h"

namespace projects {

void frm工程确认::wireSheet() {}

}  // namespace projects
