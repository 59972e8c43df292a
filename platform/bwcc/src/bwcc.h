// The custom controls of bwcc.dll: the dialog class "BorDlg", the bitmap push
// button "BorBtn" and the dip lines and frames "BorShade".
#pragma once

#include <windows.h>

namespace plmr::bwcc {

constexpr const char* dialogClass = "BorDlg";
constexpr const char* buttonClass = "BorBtn";
constexpr const char* shadeClass = "BorShade";

// A button with this style bit only shows its bitmap, at the bitmap's size.
constexpr DWORD BBS_BITMAP = 0x8000L;

// BorShade styles (the low bits of the window style).
enum ShadeStyle : DWORD {
    BSS_GROUP = 1,  // recessed group frame
    BSS_HDIP = 2,   // horizontal dip line
    BSS_VDIP = 3,   // vertical dip line
    BSS_HBUMP = 4,  // horizontal raised line
    BSS_VBUMP = 5,  // vertical raised line
    BSS_RGROUP = 6, // raised group frame
};
constexpr DWORD shadeStyleMask = 0x0F;

// A face's bitmap is resource id + 1000 of the module that made the button.
constexpr int faceBitmapOffset = 1000;

// The module's own instance, kept by LibMain for its standard faces.
HINSTANCE moduleInstance();

bool registerDialogClass(HINSTANCE instance);
bool registerButtonClass(HINSTANCE instance);
bool registerShadeClass(HINSTANCE instance);

} // namespace plmr::bwcc
