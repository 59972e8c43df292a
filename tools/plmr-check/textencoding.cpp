#include "textencoding.h"

#include "textutil.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string hexByte(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

const char SAVE_AS[] = "save the file as windows-1252";

} // namespace

std::string utf16Problem(const std::string& text) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (text.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return std::string("the file is UTF-16 text (it begins with a UTF-16 byte order mark); the "
                           "program reads one byte a character in windows-1252: ") +
               SAVE_AS;
    // Text of the Latin alphabet in UTF-16 has a zero in every other byte.
    const std::size_t pairs = std::min<std::size_t>(text.size(), 256) / 2;
    std::size_t zeroHigh = 0;
    std::size_t zeroLow = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        const bool first = byte(2 * k) == 0;
        const bool second = byte(2 * k + 1) == 0;
        zeroLow += second && !first;
        zeroHigh += first && !second;
    }
    if (pairs >= 2 && std::max(zeroLow, zeroHigh) * 4 >= pairs * 3)
        return std::string("the file is UTF-16 text (every other byte is zero); the program reads "
                           "one byte a character in windows-1252: ") +
               SAVE_AS;
    return std::string();
}

bool endsLinesInCarriageReturns(const std::string& text) {
    return text.find('\r') != std::string::npos && text.find('\n') == std::string::npos;
}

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

std::size_t utf8Evidence(const std::string& text) {
    std::size_t first = std::string::npos;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0)
            return std::string::npos;
        if (first == std::string::npos)
            first = i;
        i += length;
    }
    return first;
}

void checkTextEncoding(const std::string& text, const LineIndex& lines, LineEnds ends,
                       DiagnosticList& diagnostics) {
    auto report = [&](std::size_t offset, Severity severity, std::string message) {
        diagnostics.add({lines.line(offset), lines.column(offset), severity, std::move(message)});
    };

    if (ends == LineEnds::CarriageReturnToo)
        report(0, Severity::Note,
               "the lines end in carriage returns alone; the program reads each as white space, "
               "not as a line end, which reads the same where every name fills its field (lines "
               "are counted here at each carriage return)");

    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        report(0, Severity::Error,
               "the file begins with a UTF-8 byte order mark; the program reads windows-1252 "
               "and takes these three bytes as part of the dimension count");
    } else if (const std::size_t first = utf8Evidence(text); first != std::string::npos) {
        // A well-formed UTF-8 sequence is no control character, so it is shown as it stands.
        const std::size_t length = utf8SequenceLength(text, first);
        report(first, Severity::Error,
               "the file is UTF-8 text (\"" + text.substr(first, length) +
                   "\" is one character in " + std::to_string(length) +
                   " bytes); the program reads windows-1252 and shows each byte as a "
                   "character of its own: " +
                   SAVE_AS);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                report(i, Severity::Error,
                       "byte " + hexByte(b) + " is not a character in windows-1252");
        }
    }

    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\t' || b == '\n')
            continue;
        if (b == '\r') {
            if (ends == LineEnds::LineFeed)
                report(i, Severity::Error,
                       "a carriage return without a line feed; the program does not take it "
                       "as a line end");
            continue;
        }
        if (b < 0x20 || b == 0x7F)
            report(i, Severity::Error, "control character " + hexByte(b) + " in the text");
    }
}
