// System metrics. The screen size can be set by tests.
#include "hooks.h"
#include "window.h"
#include "windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>

int GetSystemMetrics(int nIndex) {
    QSize screen = plmr::hooks::user().screenSize;
    if (screen.isEmpty()) {
        const QScreen* s = QGuiApplication::primaryScreen();
        screen = s ? s->geometry().size() : QSize(640, 480);
    }
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
        return screen.height();
    // Scroll bars, borders and icons of the original's VGA display.
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 20;
    case SM_MOUSEPRESENT:
        return 1;
    default:
        return 0;
    }
}

DWORD GetTickCount() {
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
