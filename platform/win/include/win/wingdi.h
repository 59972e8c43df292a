// GDI: device contexts, drawing objects, lines, text, text metrics, system
// colours and printer escapes. Constant values are those of the 16-bit API.
#pragma once

#include "windef.h"

// ----------------------------------------------------------- stock objects

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

// ------------------------------------------------------- pens and brushes

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

// What GetObject tells of a bitmap. Its bits stay GDI's: bmBits is always null.
struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

// --------------------------------------------------------- text and fonts

#define TRANSPARENT 1
#define OPAQUE 2

#define CLR_INVALID 0xFFFFFFFF

#define FW_NORMAL 400
#define FW_BOLD 700

#define ANSI_CHARSET 0
#define OEM_CHARSET 255

// tmPitchAndFamily: the bit is set for a variable-pitch font, despite its name.
#define TMPF_FIXED_PITCH 0x01
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// ---------------------------------------------------------- system colours

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---------------------------------------------------------- device caps

#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// -------------------------------------------------------- printer escapes

#define NEWFRAME 1
#define ABORTDOC 2
#define NEXTBAND 3
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

// ------------------------------------------------------------- functions

// A printer DC comes from the driver module lpszDriver + ".DRV" in the module
// folder; "DISPLAY" gives a DC for the screen.
HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpvInitData);
// A memory DC holds a one-by-one monochrome bitmap until a bitmap is selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int GetDeviceCaps(HDC hdc, int iCapability);

HGDIOBJ GetStockObject(int fnObject);
HPEN CreatePen(int fnPenStyle, int nWidth, COLORREF clrref);
HBRUSH CreateSolidBrush(COLORREF clrref);
HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                 BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                 BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                 BYTE fbPitchAndFamily, LPCSTR lpszFace);
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
// Returns the object that was selected before, or 0 for a bad DC or object.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
// Fails for an object still selected into a DC; stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ hgdiobj);
// Bitmaps only: fills a BITMAP and returns its size, or with no buffer returns the size it
// needs; 0 for any other object, a stale handle or a buffer too small.
int GetObject(HGDIOBJ hgdiobj, int cbBuffer, void* lpvObject);

DWORD MoveTo(HDC hdc, int nXPos, int nYPos);
// The line never includes its end point, which becomes the current position.
BOOL LineTo(HDC hdc, int nXEnd, int nYEnd);
BOOL Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
// The rectangle excludes its right and bottom edges. hbr may be COLOR_xxx + 1.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
COLORREF SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref);
COLORREF GetPixel(HDC hdc, int nXPos, int nYPos);
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc,
            int nYSrc, DWORD dwRop);

#define SRCCOPY 0x00CC0020

// (x, y) is the top left corner of the text's cell.
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);
int SetBkMode(HDC hdc, int fnBkMode);
int GetBkMode(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF clrref);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF GetTextColor(HDC hdc);

DWORD GetSysColor(int nDisplayElement);

// Passes a printer escape to the device: greater than 0 for success, 0 for an
// escape the device does not support, less than 0 for failure.
int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR lpszInData, void* lpvOutData);
