// The seams of GDI: a paint DC on an image, and the drivers' set-up dialogs
// answered through GDI's table of hooks.
#include <plmr_testing/gdi.h>

#include "gdi/gdi_internal.h"
#include "gdi/hooks.h"

#include <QImage>
#include <QPainter>

namespace plmr::testing {

namespace {

std::vector<DriverSetupCall>& setupCalls() {
    static std::vector<DriverSetupCall> calls;
    return calls;
}

} // namespace

Pixels paintWithPaintDC(int width, int height, COLORREF background,
                        const std::function<void(HDC)>& paint) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(gdi::toQColor(background));
    {
        QPainter painter(&image);
        const HDC hdc = gdi::beginPaintDC(painter, 0);
        paint(hdc);
        gdi::endPaintDC(hdc);
    }
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.data.push_back(gdi::fromQColor(QColor(image.pixel(x, y))));
    return pixels;
}

void answerDriverSetups(int answer) {
    hooks::gdi().driverSetup = [answer](HWND parent, const char* device, const char* port) {
        setupCalls().push_back({parent, device ? device : "", port ? port : ""});
        return answer;
    };
}

void stopAnsweringDriverSetups() {
    hooks::gdi().driverSetup = nullptr;
}

const std::vector<DriverSetupCall>& driverSetupCalls() {
    return setupCalls();
}

void clearDriverSetupCalls() {
    setupCalls().clear();
}

} // namespace plmr::testing
