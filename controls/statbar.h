// STATBAR: the strip along the bottom of the frame that names the unit clicked last.
#ifndef STATBAR_H
#define STATBAR_H

#include <owl.h>

constexpr int STATBARHEIGHT = 22;
constexpr int STATBAR_TEXT_SIZE = 100;

class TStatbar : public TWindow {
public:
    explicit TStatbar(TWindowsObject* AParent);

    void GetWindowClass(WNDCLASS& AWndClass) override;
    LPSTR GetClassName() override;
    void Paint(HDC DC, PAINTSTRUCT& ps) override;

    void MoveBar(int w, int h);
    // A longer text than the bar holds is cut at its last character.
    void SetText(const char* t);

    char text[STATBAR_TEXT_SIZE];
};

#endif
