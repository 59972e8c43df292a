// TOOLBAR: the strip across the top of the frame with the prompt, the number input field and
// the label naming the unit of the last conversion.
#ifndef TOOLBAR_H
#define TOOLBAR_H

#include <owl.h>

#include "cstatic.h"

constexpr int TOOLBARHEIGHT = 38;
constexpr int TOOLBAR_BUFFER_SIZE = 30;

// The colours BorderPaint draws in.
enum : int {
    BORDER_BLACK = 0,
    BORDER_GREY = 1,
    BORDER_LIGHTGREY = 2,
};

class TToolbar : public TWindow {
public:
    explicit TToolbar(TWindowsObject* AParent);

    void GetWindowClass(WNDCLASS& AWndClass) override;
    LPSTR GetClassName() override;
    void Paint(HDC DC, PAINTSTRUCT& ps) override;

    void MoveBar(int w);
    float Value();
    void ProcessButton(const char* str);
    void BorderPaint(HDC DC, RECT r, int offset, int pen_color);
    void WMDrawItem(TMessage& msg);

    char buffer[TOOLBAR_BUFFER_SIZE];
    TEdit* InputField;
    TCStatic* Prompt;
    TCStatic* Units;

    DECLARE_RESPONSE_TABLE(TToolbar);
};

#endif
