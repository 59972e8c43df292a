// DC: one device context with the window it belongs to and the text metrics of its font.
#ifndef DC_H
#define DC_H

#include <windows.h>

class DeviceContext {
public:
    // The display device context of a window, released to it again.
    explicit DeviceContext(HWND hwnd);
    // A new memory device context compatible with source's; a copy never shares a handle.
    DeviceContext(DeviceContext& source);
    // A device context made from a driver, a device and a port, deleted again.
    DeviceContext(HWND hwnd, const char* driver, const char* type, const char* port,
                  const void* data);
    ~DeviceContext();
    DeviceContext& operator=(const DeviceContext&) = delete;

    HDC CreateCompatibleDC();
    HWND Window() { return hwindow; }
    int Escape(int code, int length, const char* in, void* out);
    void TextOut(int x, int y, const char* cp);
    // The distance from one line to the next in the font selected when the wrapper was made.
    int CharHeight() { return tm.tmHeight + tm.tmExternalLeading; }
    void GetTextMetrics();

    HWND hwindow;
    HDC hdc;
    TEXTMETRIC tm;

private:
    enum class Release { ToWindow, Delete };
    Release m_release;
};

#endif
