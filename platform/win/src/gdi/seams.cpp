#include "dc.h"
#include "gdi_internal.h"
#include "user/user_internal.h"

#include <plmr_testing/gdi.h>

#include <QDialog>

#include <optional>

namespace plmr::gdi {

namespace {

struct SetupSeam {
    std::optional<int> answer;
    std::vector<testing::DriverSetupCall> calls;
};

SetupSeam& setupSeam() {
    static SetupSeam s;
    return s;
}

} // namespace

int runDriverSetup(QDialog& dialog, HWND parent, const char* device, const char* port) {
    SetupSeam& seam = setupSeam();
    if (seam.answer) {
        seam.calls.push_back({parent, device ? device : "", port ? port : ""});
        return *seam.answer;
    }
    if (QWidget* owner = user::widgetFromHandle(parent))
        dialog.setParent(owner->window(), dialog.windowFlags() | Qt::Dialog);
    dialog.setModal(true);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace plmr::gdi

namespace plmr::testing {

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
    gdi::setupSeam().answer = answer;
}

void stopAnsweringDriverSetups() {
    gdi::setupSeam().answer.reset();
}

const std::vector<DriverSetupCall>& driverSetupCalls() {
    return gdi::setupSeam().calls;
}

void clearDriverSetupCalls() {
    gdi::setupSeam().calls.clear();
}

} // namespace plmr::testing
