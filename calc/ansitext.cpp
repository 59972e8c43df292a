#include "ansitext.h"

#include <cerrno>
#include <cstring>
#include <vector>

AnsiToUtf8::AnsiToUtf8() : m_converter(iconv_open("UTF-8", "WINDOWS-1252")) {}

AnsiToUtf8::~AnsiToUtf8() {
    if (isValid())
        iconv_close(m_converter);
}

std::optional<std::string> AnsiToUtf8::convert(const char* text) {
    if (!isValid())
        return std::nullopt;
    // Reset the shift state left by an earlier failed conversion.
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);

    size_t inLeft = std::strlen(text);
    // One windows-1252 byte becomes at most three UTF-8 bytes.
    std::vector<char> output(inLeft * 3 + 1);
    char* in = const_cast<char*>(text);
    char* out = output.data();
    size_t outLeft = output.size();
    if (iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    return std::string(output.data(), out);
}
