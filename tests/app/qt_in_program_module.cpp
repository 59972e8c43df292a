// Not built: the test layers.program_modules_see_no_qt compiles it as a module of the program
// is compiled, and it must fail at the Qt include, since only the platform may see Qt.
#include "plmrfrme.h"

#include <QString>

QString shouldNotCompile;
