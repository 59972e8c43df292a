// PLMRAPP: start-up. The unit tables exist before the entry point runs; the entry point loads
// the custom controls, runs the application and unloads them again.
#include <owl.h>
#include <plmrcalc.h>
#include <tablefile.h>

#include "plmrfrme.h"

#include <string>

// The engine holds the pointer; it is set here, before the entry point runs and before any
// window can ask for the tables. It is constant-initialised to null, so this dynamic
// initialiser always runs after it, whatever the order of the modules.
//
// plmr.dat in the working directory comes first, so that a user's own file wins; without one
// there the copy installed beside the program is read, so that the program started from any
// folder has its tables. This runs before main, when the platform is not yet started, so the
// engine finds the program's folder itself (from /proc/self/exe, as the platform does).
namespace {
std::string tablesUnreadable;

PelmoraClass* makeUnitTables() {
    const TableFileChoice choice = chooseTableFile();
    tablesUnreadable = choice.failure;
    return new PelmoraClass(choice.path.c_str());
}

const bool tablesMade = (Pwv = makeUnitTables(), true);
} // namespace

class TPlmrApp : public TApplication {
public:
    TPlmrApp(char* AName, HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine,
             int nCmdShow)
        : TApplication(AName, hInstance, hPrevInstance, lpCmdLine, nCmdShow) {}

    void InitMainWindow() override { MainWindow = new TPlmrFrmeWnd(Name); }
};

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    // Without any table file every unit window would open empty with nothing to say why. A
    // file that reads with problems is not reported here: plmr-check explains those.
    if (!tablesUnreadable.empty()) {
        const std::string text = "Cannot read the unit tables plmr.dat: " + tablesUnreadable +
                                 ". Every unit window will be empty.";
        MessageBox(0, text.c_str(), "Pelmora", MB_OK);
    }

    HINSTANCE hBorLibrary = LoadLibrary("bwcc.dll");
    // A handle of 32 or less is a load error code; the program goes on without the controls.
    if (unsigned(hBorLibrary) <= 32)
        MessageBox(0, "Unable to load Borland Controls", "System Error", MB_ICONHAND);

    int status;
    {
        TPlmrApp PlmrApp(const_cast<char*>("PELMORA Windows Conversion"), hInstance, hPrevInstance,
                         lpCmdLine, nCmdShow);
        PlmrApp.Run();
        if (unsigned(hBorLibrary) > 32)
            FreeLibrary(hBorLibrary);
        status = PlmrApp.Status;
    }
    return status;
}
