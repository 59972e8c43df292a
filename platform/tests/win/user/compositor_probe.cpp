// Opens a frame, a modal dialog from a template and a message box owned by the
// frame, each ended at once through the test seam. Run under a compositor with
// WAYLAND_DEBUG=1 (tests/e2e/test_wayland.sh), its protocol log shows what the
// compositor was told of the owned windows. Exit status 0 when both ended as asked.
#include <windows.h>

#include <plmr_testing/user.h>

#include <cstdio>

namespace {

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CALLBACK dialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

void letTheWindowSystemRun() {
    MSG msg;
    for (int i = 0; i < 50 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i)
        DispatchMessage(&msg);
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = frameProc;
    wc.hInstance = instance;
    wc.lpszClassName = "ProbeFrame";
    RegisterClass(&wc);
    const HWND frame = CreateWindow("ProbeFrame", "Probe Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    40, 40, 600, 400, 0, 0, instance, nullptr);
    if (!frame) {
        std::fprintf(stderr, "compositor_probe: no frame\n");
        return 1;
    }
    letTheWindowSystemRun();
    plmr::testing::runOnNextModal([](HWND dialog) { EndDialog(dialog, 42); });
    const int dialogResult = DialogBox(instance, "LAYOUT", frame, dialogProc);
    plmr::testing::runOnNextModal([](HWND) { plmr::testing::endMessageBox(IDNO); });
    const int boxResult = MessageBox(frame, "Owned by the frame", "Probe Box", MB_YESNO);
    DestroyWindow(frame);
    std::fprintf(stderr, "compositor_probe: dialog %d, box %d\n", dialogResult, boxResult);
    return dialogResult == 42 && boxResult == IDNO ? 0 : 1;
}
