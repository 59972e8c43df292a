#include "textencoding.h"

#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence at i, or 0 when there is none.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

// The offset of the first multi-byte character when all of raw is well-formed UTF-8 with at
// least one, else npos.
std::size_t utf8Evidence(const std::string& raw) {
    std::size_t first = std::string::npos;
    for (std::size_t i = 0; i < raw.size();) {
        if (static_cast<unsigned char>(raw[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(raw, i);
        if (length == 0)
            return std::string::npos;
        if (first == std::string::npos)
            first = i;
        i += length;
    }
    return first;
}

std::string hexByte(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

} // namespace

void checkTextEncoding(const std::string& raw, std::vector<Diagnostic>& diagnostics) {
    const LineIndex lines(raw);
    auto report = [&](std::size_t offset, std::string message) {
        diagnostics.push_back(
            {lines.line(offset), lines.column(offset), Severity::Error, std::move(message)});
    };

    if (raw.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        report(0, "the file begins with a UTF-8 byte order mark; the program reads windows-1252 "
                  "and takes these three bytes as part of the dimension count");
    } else if (const std::size_t first = utf8Evidence(raw); first != std::string::npos) {
        report(first,
               "the file is UTF-8 text (\"" + raw.substr(first, utf8SequenceLength(raw, first)) +
                   "\" is one character in " + std::to_string(utf8SequenceLength(raw, first)) +
                   " bytes); the program reads windows-1252 and shows each byte as a "
                   "character of its own: save the file as windows-1252");
    } else {
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto b = static_cast<unsigned char>(raw[i]);
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                report(i, "byte " + hexByte(b) + " is not a character in windows-1252");
        }
    }

    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto b = static_cast<unsigned char>(raw[i]);
        if (b == '\t' || b == '\n')
            continue;
        if (b == '\r') {
            if (i + 1 >= raw.size() || raw[i + 1] != '\n')
                report(i, "a carriage return without a line feed; the program does not take it "
                          "as a line end");
            continue;
        }
        if (b < 0x20 || b == 0x7F)
            report(i, "control character " + hexByte(b) + " in the text");
    }
}
