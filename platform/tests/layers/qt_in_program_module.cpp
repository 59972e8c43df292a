// Not built: the test layers.program_modules_see_no_qt (tests/app) compiles it as a module of
// the program is compiled, and it must fail at the Qt include, since only the platform may see
// Qt. It stands for a program module, but lives here, where Qt headers may be named.
#include "plmrfrme.h"

#include <QString>

QString shouldNotCompile;
