// The tokens of a resource script: names (in capitals), numbers, strings and
// punctuation, with comments skipped and preprocessor lines handed over whole.
#pragma once

#include "rcnames.h"
#include "rcparser.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace plmr::user::rc {

inline std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

enum class Tok { End, Name, Number, String, Punct };

struct Token {
    Tok kind = Tok::End;
    std::string text; // names in capitals, strings unescaped, punctuation as is
    long number = 0;
    int line = 0;
};

class Lexer {
public:
    Lexer(const std::string& text, std::string fileName)
        : m_text(text), m_fileName(std::move(fileName)) {}

    [[noreturn]] void fail(int line, const std::string& what) const {
        throw ScriptError(m_fileName + ":" + std::to_string(line) + ": " + what);
    }

    // Preprocessor lines are handed to the caller whole.
    bool takeDirective(std::string* line, int* lineNo) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '#' && atLineStart()) {
            const std::size_t end = m_text.find('\n', m_pos);
            *line =
                m_text.substr(m_pos, end == std::string::npos ? std::string::npos : end - m_pos);
            *lineNo = m_line;
            m_pos = end == std::string::npos ? m_text.size() : end;
            return true;
        }
        return false;
    }

    Token next() {
        skipSpace();
        Token t;
        t.line = m_line;
        if (m_pos >= m_text.size())
            return t;
        const char c = m_text[m_pos];
        if (c == '"') {
            t.kind = Tok::String;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
                    fail(t.line, "unterminated string");
                char ch = m_text[m_pos++];
                if (ch == '"') {
                    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                        t.text += '"';
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                if (ch == '\\' && m_pos < m_text.size()) {
                    const char e = m_text[m_pos++];
                    switch (e) {
                    case 't':
                        ch = '\t';
                        break;
                    case 'n':
                        ch = '\n';
                        break;
                    case 'r':
                        ch = '\r';
                        break;
                    case 'a':
                        ch = '\b';
                        break;
                    case '"':
                        ch = '"';
                        break;
                    case '\\':
                        ch = '\\';
                        break;
                    default:
                        t.text += '\\';
                        ch = e;
                        break;
                    }
                }
                t.text += ch;
            }
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            t.kind = Tok::Number;
            char* end = nullptr;
            t.number = long(std::strtoul(m_text.c_str() + m_pos, &end, 0));
            m_pos = std::size_t(end - m_text.c_str());
            while (m_pos < m_text.size() && (m_text[m_pos] == 'L' || m_text[m_pos] == 'l' ||
                                             m_text[m_pos] == 'U' || m_text[m_pos] == 'u'))
                ++m_pos;
            return t;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Tok::Name;
            const std::size_t start = m_pos;
            while (
                m_pos < m_text.size() &&
                (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_'))
                ++m_pos;
            t.text = upper(m_text.substr(start, m_pos - start));
            return t;
        }
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++m_pos;
        return t;
    }

private:
    bool atLineStart() const {
        for (std::size_t i = m_pos; i > 0; --i) {
            const char p = m_text[i - 1];
            if (p == '\n')
                return true;
            if (p != ' ' && p != '\t' && p != '\r')
                return false;
        }
        return true;
    }

    void skipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
                ++m_pos;
            } else if (m_text.compare(m_pos, 2, "//") == 0) {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            } else if (m_text.compare(m_pos, 2, "/*") == 0) {
                const std::size_t end = m_text.find("*/", m_pos + 2);
                const std::size_t stop = end == std::string::npos ? m_text.size() : end + 2;
                for (std::size_t i = m_pos; i < stop; ++i)
                    if (m_text[i] == '\n')
                        ++m_line;
                m_pos = stop;
            } else {
                break;
            }
        }
    }

    const std::string& m_text;
    std::string m_fileName;
    std::size_t m_pos = 0;
    int m_line = 1;
};

} // namespace plmr::user::rc
