// Message boxes as seen from outside their own file (the test library ends
// the open one).
#pragma once

class QMessageBox;

namespace plmr::user {

// The innermost message box whose modal loop runs; null when none. Its
// buttons carry the id MessageBox returns for them in the property "plmrId".
QMessageBox* openMessageBox();

} // namespace plmr::user
