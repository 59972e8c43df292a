#include "dc.h"

#include <cstring>

DeviceContext::DeviceContext(HWND hwnd)
    : hwindow(hwnd), hdc(GetDC(hwnd)), m_release(Release::ToWindow) {
    GetTextMetrics();
}

DeviceContext::DeviceContext(DeviceContext& source)
    : hwindow(source.Window()), hdc(source.CreateCompatibleDC()), m_release(Release::Delete) {
    GetTextMetrics();
}

DeviceContext::DeviceContext(HWND hwnd, const char* driver, const char* type, const char* port,
                             const void* data)
    : hwindow(hwnd), hdc(CreateDC(driver, type, port, data)), m_release(Release::Delete) {
    GetTextMetrics();
}

DeviceContext::~DeviceContext() {
    if (!hdc)
        return;
    if (m_release == Release::ToWindow)
        ReleaseDC(hwindow, hdc);
    else
        DeleteDC(hdc);
}

HDC DeviceContext::CreateCompatibleDC() {
    return ::CreateCompatibleDC(hdc);
}

int DeviceContext::Escape(int code, int length, const char* in, void* out) {
    return ::Escape(hdc, code, length, in, out);
}

void DeviceContext::TextOut(int x, int y, const char* cp) {
    ::TextOut(hdc, x, y, cp, int(std::strlen(cp)));
}

void DeviceContext::GetTextMetrics() {
    // Without a device context the metrics stay zero, and so does CharHeight.
    std::memset(&tm, 0, sizeof tm);
    if (hdc)
        ::GetTextMetrics(hdc, &tm);
}
