// Pelmora's entry point: the options of its start, answered before any display is opened, then
// the platform's main, which makes the application and calls the program's WinMain. The table
// below is every option of the start; of them the program reads only --no-restore, from the
// command line WinMain gets.
#include "commandline.h"
#include "displayguard.h"
#include "user/platformmain.h"

namespace {

const plmr::CommandSyntax PELMORA{
    "pelmora",
    {"[OPTION...]"},
    "Pelmora, a desktop unit converter: a number in one unit, shown in every unit of its\n"
    "dimension, ready to print or to copy. pelmora-convert does the same without the window.",
    {
        // The options of the program's start, one line each.
        {"--no-restore", nullptr, "start without the windows and value of the last session"},
    },
    0,
    0,
    "Pelmora reads plmr.dat from the working folder, else the copy installed with it.\n"
    "Without a display to open it says so and ends with status 1."};

} // namespace

int main(int argc, char** argv) {
    const plmr::CommandLine line = plmr::parseCommandLine(PELMORA, argc, argv);
    if (line.done)
        return line.status;
    if (!plmr::startup::displayNamed(PELMORA.program))
        return 1;
    plmr::startup::DisplayOpening opening(PELMORA.program);
    // The options are answered; Qt and WinMain see the program's name and the one option the
    // program reads itself.
    static char noRestore[] = "--no-restore";
    char* qtArgv[] = {argv[0], line.has("--no-restore") ? noRestore : nullptr, nullptr};
    int qtArgc = line.has("--no-restore") ? 2 : 1;
    return plmr::user::platformMain(qtArgc, qtArgv, [&opening] { opening.opened(); });
}
