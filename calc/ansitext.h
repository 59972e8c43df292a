// Names of the unit tables in UTF-8, for programs that show them outside the window system.
#ifndef PLMRCALC_ANSITEXT_H
#define PLMRCALC_ANSITEXT_H

#include <iconv.h>

#include <optional>
#include <string>

// Converts text in the Windows ANSI code page (windows-1252), as the unit table
// file holds it, to UTF-8 through the C library's converter.
class AnsiToUtf8 {
public:
    AnsiToUtf8();
    ~AnsiToUtf8();
    AnsiToUtf8(const AnsiToUtf8&) = delete;
    AnsiToUtf8& operator=(const AnsiToUtf8&) = delete;

    // False when the C library offers no windows-1252 converter.
    bool isValid() const { return m_converter != invalidConverter(); }

    // The UTF-8 form of a zero-terminated text, or nothing when the text holds a
    // byte that windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
    std::optional<std::string> convert(const char* text);

private:
    static iconv_t invalidConverter() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t m_converter;
};

#endif
