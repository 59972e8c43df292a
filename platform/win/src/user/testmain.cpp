// The entry point of programs the tests build on the platform: everything on the command line
// goes to their WinMain.
#include "user/platformmain.h"

int main(int argc, char** argv) {
    return plmr::user::platformMain(argc, argv);
}
