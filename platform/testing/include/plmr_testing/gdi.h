// Seams for GDI: a window's paint DC on an image, and the printer drivers'
// set-up dialogs answered without showing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace plmr::testing {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> data; // row by row
    COLORREF at(int x, int y) const { return data[std::size_t(y) * width + x]; }
};

// Runs paint with a DC as BeginPaint hands it out, drawing on an image of
// width x height filled with background, and returns the image.
Pixels paintWithPaintDC(int width, int height, COLORREF background,
                        const std::function<void(HDC)>& paint);

// While set, a driver's set-up dialog (its "DEVICEMODE" export) shows
// nothing and returns answer (IDOK or IDCANCEL); the calls are recorded.
struct DriverSetupCall {
    HWND parent;
    std::string device;
    std::string port;
};
void answerDriverSetups(int answer);
void stopAnsweringDriverSetups();
const std::vector<DriverSetupCall>& driverSetupCalls();
void clearDriverSetupCalls();

} // namespace plmr::testing
