// PLMRAPP: start-up. The unit tables exist before the entry point runs; the entry point loads
// the custom controls, runs the application and unloads them again.
#include <owl.h>
#include <plmrcalc.h>

#include "plmrfrme.h"

// The engine holds the pointer; it is set here, before the entry point runs and before any
// window can ask for the tables. It is constant-initialised to null, so this dynamic
// initialiser always runs after it, whatever the order of the modules.
namespace {
const bool tablesMade = (Pwv = new PelmoraClass("plmr.dat"), true);
}

class TPlmrApp : public TApplication {
public:
    TPlmrApp(char* AName, HINSTANCE hInstance, HINSTANCE hPrevInstance, char* lpCmdLine,
             int nCmdShow)
        : TApplication(AName, hInstance, hPrevInstance, lpCmdLine, nCmdShow) {}

    void InitMainWindow() override { MainWindow = new TPlmrFrmeWnd(Name); }
};

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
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
