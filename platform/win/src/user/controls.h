// The predefined control classes.
#pragma once

#include "window.h"

#include <QWidget>

namespace plmr::user {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Tells the parent, as WM_COMMAND: wParam the control's id, lParam
// MAKELONG(control window, notification code).
void notifyParent(HWND control, WORD code);

// Gives a control's Qt widget its place in the window's client area and the
// keyboard focus behaviour of its WS_TABSTOP style.
void installControlWidget(Window& w, QWidget* widget);

template <typename State> State* controlState(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

// The text with its '&' prefixes turned into Qt's, which match the original's.
QString mnemonicText(const std::string& ansi);
// The text with '&' shown as it stands (SS_NOPREFIX).
QString plainText(const std::string& ansi);
// The text as a static shows it and assistive tools read it: each '&' prefix taken out, "&&"
// as one '&'.
QString withoutPrefixes(const std::string& ansi);

} // namespace plmr::user
