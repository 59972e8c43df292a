// Painting: WM_PAINT is delivered inside the client widget's paint event, and
// BeginPaint hands out a device context that paints through its painter.
#include "bridge.h"
#include "gdi_link.h"
#include "window.h"
#include "windows.h"

#include <QPainter>

#include <algorithm>
#include <set>

using namespace plmr::user;

namespace {

// Device contexts that BeginPaint handed out outside a paint event.
std::set<HDC>& windowDCsFromBeginPaint() {
    static std::set<HDC> dcs;
    return dcs;
}

} // namespace

namespace plmr::user {

LRESULT eraseBackground(Window& w, HDC hdc) {
    QColor colour;
    if (!w.paint || !w.paint->painter || w.paint->hdc != hdc || !w.client ||
        !gdi::brushColor(w.windowClass->background, &colour))
        return 0;
    w.paint->painter->fillRect(w.client->rect(), colour);
    return 1;
}

LRESULT defaultPaint(Window& w) {
    PAINTSTRUCT ps;
    const HWND hwnd = w.hwnd;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace plmr::user

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps) {
    Window* w = window(hwnd);
    if (!w || !lpps)
        return 0;
    *lpps = PAINTSTRUCT{};
    RECT client;
    GetClientRect(hwnd, &client);
    lpps->rcPaint = client;
    if (w->paint && w->paint->painter) {
        if (!w->paint->hdc)
            w->paint->hdc = plmr::gdi::beginPaintDC(*w->paint->painter, hwnd);
        lpps->hdc = w->paint->hdc;
        if (!w->paint->erased) {
            w->paint->erased = true;
            lpps->fErase = SendMessage(hwnd, WM_ERASEBKGND, lpps->hdc, 0) ? FALSE : TRUE;
        }
        return lpps->hdc;
    }
    lpps->hdc =
        plmr::gdi::createWindowDC(hwnd, std::max(1, client.right), std::max(1, client.bottom));
    if (lpps->hdc)
        windowDCsFromBeginPaint().insert(lpps->hdc);
    return lpps->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps) {
    if (!lpps || !lpps->hdc)
        return;
    if (windowDCsFromBeginPaint().erase(lpps->hdc)) {
        plmr::gdi::releaseWindowDC(plmr::gdi::windowOfDC(lpps->hdc), lpps->hdc);
        return;
    }
    Window* w = window(hwnd);
    if (w && w->paint && w->paint->hdc == lpps->hdc) {
        plmr::gdi::endPaintDC(lpps->hdc);
        w->paint->hdc = 0;
    }
}

void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL) {
    Window* w = window(hwnd);
    if (!w || !w->client)
        return;
    QWidget* target = w->client->content() ? w->client->content() : w->client.data();
    if (lprc)
        target->update(
            QRect(QPoint(lprc->left, lprc->top), QPoint(lprc->right - 1, lprc->bottom - 1)));
    else
        target->update();
}

void UpdateWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (w && w->client && w->client->isVisible())
        w->client->repaint();
}

HDC GetDC(HWND hwnd) {
    if (hwnd && !window(hwnd))
        return 0;
    RECT client{0, 0, 0, 0};
    if (hwnd)
        GetClientRect(hwnd, &client);
    return plmr::gdi::createWindowDC(hwnd, std::max(1, client.right), std::max(1, client.bottom));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    return plmr::gdi::releaseWindowDC(hwnd, hdc) ? 1 : 0;
}
