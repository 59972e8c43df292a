// The resource script parser: resource statements, menus, dialog templates
// and their style expressions.
#include "rcparser.h"

#include "rclexer.h"

#include "win/winuser.h"

#include <cctype>
#include <cstdlib>

namespace plmr::user {

namespace {

using namespace rc;

// A #define that stands for itself, found while evaluating it.
struct SelfReference : ScriptError {
    explicit SelfReference(const std::string& name) : ScriptError(name) {}
};

// A style expression: bits to set and, after NOT, bits to clear.
struct Bits {
    long set = 0;
    long clear = 0;
};

class Parser {
    // Popups and parentheses nest; a script that nests without end is an
    // error, not a stack overflow.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : m_parser(parser) {
            if (++m_parser.m_nesting > 64)
                m_parser.fail("nested too deeply");
        }
        ~Nesting() { --m_parser.m_nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_parser;
    };

public:
    Parser(const std::string& text, const std::string& fileName, const std::string& baseDir,
           IncludeReader readInclude)
        : m_lexer(text, fileName), m_readInclude(readInclude) {
        m_script.fileName = fileName;
        m_script.baseDir = baseDir;
    }

    ResourceScript run() {
        advance();
        while (m_tok.kind != Tok::End)
            statement();
        return std::move(m_script);
    }

private:
    void advance() {
        std::string directive;
        int line = 0;
        while (!m_pushedBack && m_lexer.takeDirective(&directive, &line))
            preprocess(directive, line);
        m_pushedBack = false;
        m_tok = m_lexer.next();
    }

    [[noreturn]] void fail(const std::string& what) const { m_lexer.fail(m_tok.line, what); }

    void preprocess(const std::string& line, int lineNo) {
        std::size_t i = 1;
        auto word = [&]() {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            return line.substr(start, i - start);
        };
        const std::string directive = word();
        if (directive == "define") {
            const std::string name = upper(word());
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            std::string value = line.substr(i);
            while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
                value.pop_back();
            if (name.empty())
                m_lexer.fail(lineNo, "#define without a name");
            m_defines[name] = value;
        } else if (directive == "include") {
            std::string name = word();
            if (name.size() >= 2 && name.front() == '"') {
                name = name.substr(1, name.size() - 2);
                std::string text;
                if (m_readInclude && m_readInclude(m_script.baseDir, name, &text))
                    includeDefines(text);
            }
        }
        // Other directives (conditionals, pragmas) change nothing a script here uses.
    }

    void includeDefines(const std::string& text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(start, end - start);
            const std::size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 7, "#define") == 0)
                preprocess(line.substr(first), 0);
            start = end + 1;
        }
    }

    bool isPunct(const char* p) const { return m_tok.kind == Tok::Punct && m_tok.text == p; }
    bool isName(const char* n) const { return m_tok.kind == Tok::Name && m_tok.text == n; }

    void expectPunct(const char* p) {
        if (!isPunct(p))
            fail(std::string("expected '") + p + "'");
        advance();
    }

    void skipComma() {
        if (isPunct(","))
            advance();
    }

    bool isBegin() const { return isName("BEGIN") || isPunct("{"); }
    bool isEnd() const { return isName("END") || isPunct("}"); }

    void expectBegin() {
        if (!isBegin())
            fail("expected BEGIN");
        advance();
    }

    std::string takeString(const char* what) {
        if (m_tok.kind != Tok::String)
            fail(std::string("expected ") + what);
        std::string s = m_tok.text;
        advance();
        return s;
    }

    std::string takeNameOrNumber() {
        std::string key;
        if (m_tok.kind == Tok::Name || m_tok.kind == Tok::String)
            key = definedValue(m_tok.text, m_tok.kind == Tok::Name);
        else if (m_tok.kind == Tok::Number)
            key = "#" + std::to_string(m_tok.number & 0xFFFF);
        else
            fail("expected a resource name or number");
        advance();
        return key;
    }

    // A name that a #define makes a number stands for that number.
    std::string definedValue(const std::string& name, bool maybeDefined) {
        if (maybeDefined) {
            const auto it = m_defines.find(name);
            if (it != m_defines.end() && !it->second.empty() &&
                std::isdigit(static_cast<unsigned char>(it->second[0])))
                return "#" + std::to_string(std::strtol(it->second.c_str(), nullptr, 0) & 0xFFFF);
        }
        return upper(name);
    }

    long primaryValue() {
        const Nesting nesting(*this);
        if (isPunct("(")) {
            advance();
            const Bits b = expression();
            expectPunct(")");
            return b.set;
        }
        if (isPunct("-")) {
            advance();
            // Negated as the 16-bit tools did, modulo the word size: negating the most
            // negative value must not be undefined.
            return static_cast<long>(0UL - static_cast<unsigned long>(primaryValue()));
        }
        if (isPunct("~")) {
            advance();
            return ~primaryValue();
        }
        if (m_tok.kind == Tok::Number) {
            const long v = m_tok.number;
            advance();
            return v;
        }
        if (m_tok.kind == Tok::Name) {
            const std::string name = m_tok.text;
            const auto known = knownNames().find(name);
            if (known != knownNames().end()) {
                advance();
                return known->second;
            }
            const auto def = m_defines.find(name);
            if (def != m_defines.end()) {
                const int line = m_tok.line;
                advance();
                return evaluateDefine(name, def->second, line);
            }
            fail("unknown name " + name);
        }
        fail("expected a number");
    }

    // A #define's value, as an expression of its own; an error in it is
    // reported at the line that used the name.
    long evaluateDefine(const std::string& name, const std::string& value, int line) {
        if (m_defineDepth >= 32)
            throw SelfReference(name);
        Parser inner(value, m_script.fileName, m_script.baseDir, nullptr);
        inner.m_defines = m_defines;
        inner.m_defineDepth = m_defineDepth + 1;
        inner.m_nesting = m_nesting;
        try {
            inner.advance();
            const long v = inner.expression().set;
            if (inner.m_tok.kind != Tok::End)
                m_lexer.fail(line, "#define " + name + " is not a number");
            return v;
        } catch (const SelfReference&) {
            if (m_defineDepth > 0)
                throw;
            m_lexer.fail(line, "#define " + name + " refers to itself");
        } catch (const ScriptError&) {
            m_lexer.fail(line, "#define " + name + " is not a number");
        }
    }

    Bits expression() {
        Bits bits;
        for (;;) {
            if (isName("NOT")) {
                advance();
                bits.clear |= primaryValue();
            } else {
                bits.set |= primaryValue();
            }
            if (isPunct("|")) {
                advance();
                continue;
            }
            if (isPunct("+")) {
                advance();
                continue;
            }
            break;
        }
        return bits;
    }

    int number() { return int(expression().set); }

    void skipLoadOptions() {
        static const char* options[] = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                        "MOVEABLE", "DISCARDABLE", "PURE",
                                        "IMPURE",   "SHARED",      "NONSHARED"};
        for (bool more = true; more;) {
            more = false;
            for (const char* o : options)
                if (isName(o)) {
                    advance();
                    more = true;
                }
        }
    }

    void statement() {
        if (isName("STRINGTABLE")) {
            advance();
            skipLoadOptions();
            stringTable();
            return;
        }
        const int line = m_tok.line;
        const std::string key = takeNameOrNumber();
        if (m_tok.kind != Tok::Name)
            m_lexer.fail(line, "expected a resource type after " + key);
        const std::string type = m_tok.text;
        advance();
        skipLoadOptions();
        if (type == "MENU") {
            MenuNode root;
            root.popup = true;
            menuBody(root);
            m_script.menus[key] = std::move(root);
        } else if (type == "DIALOG") {
            dialog(key);
        } else if (type == "ICON" || type == "BITMAP" || type == "CURSOR") {
            std::string file;
            if (m_tok.kind == Tok::String) {
                file = m_tok.text;
                advance();
            } else {
                fail("expected a file name");
            }
            auto& table = type == "ICON"     ? m_script.icons
                          : type == "BITMAP" ? m_script.bitmaps
                                             : m_script.cursors;
            table[key] = file;
        } else if (type == "ACCELERATORS" || type == "RCDATA" || type == "VERSIONINFO") {
            skipBlock();
        } else {
            m_lexer.fail(line, "unknown resource type " + type);
        }
    }

    void skipBlock() {
        while (!isBegin()) {
            if (m_tok.kind == Tok::End)
                fail("expected BEGIN");
            advance();
        }
        int depth = 0;
        do {
            if (m_tok.kind == Tok::End)
                fail("missing END");
            if (isBegin())
                ++depth;
            else if (isEnd())
                --depth;
            advance();
        } while (depth > 0);
    }

    void stringTable() {
        expectBegin();
        while (!isEnd()) {
            if (m_tok.kind == Tok::End)
                fail("missing END");
            const int id = number();
            skipComma();
            m_script.strings["#" + std::to_string(id & 0xFFFF)] = takeString("a string");
        }
        advance();
    }

    void menuBody(MenuNode& parent) {
        const Nesting nesting(*this);
        expectBegin();
        while (!isEnd()) {
            if (m_tok.kind == Tok::End)
                fail("missing END");
            MenuNode node;
            if (isName("POPUP")) {
                advance();
                node.popup = true;
                node.text = takeString("the popup's text");
                menuOptions(node);
                menuBody(node);
            } else if (isName("MENUITEM")) {
                advance();
                if (isName("SEPARATOR")) {
                    advance();
                    node.separator = true;
                } else {
                    node.text = takeString("the item's text");
                    skipComma();
                    node.id = UINT(number());
                    menuOptions(node);
                }
            } else {
                fail("expected POPUP, MENUITEM or END");
            }
            parent.items.push_back(std::move(node));
        }
        advance();
    }

    void menuOptions(MenuNode& node) {
        for (;;) {
            skipComma();
            if (isName("CHECKED"))
                node.flags |= MF_CHECKED;
            else if (isName("GRAYED"))
                node.flags |= MF_GRAYED;
            else if (isName("INACTIVE"))
                node.flags |= MF_DISABLED;
            else if (isName("MENUBARBREAK"))
                node.flags |= MF_MENUBARBREAK;
            else if (isName("MENUBREAK"))
                node.flags |= MF_MENUBREAK;
            else if (isName("HELP"))
                node.flags |= MF_HELP;
            else
                return;
            advance();
        }
    }

    void dialog(const std::string& key) {
        DialogTemplate d;
        d.x = number();
        skipComma();
        d.y = number();
        skipComma();
        d.cx = number();
        skipComma();
        d.cy = number();
        bool hasStyle = false;
        for (;;) {
            if (isName("STYLE")) {
                advance();
                d.style = DWORD(expression().set);
                hasStyle = true;
            } else if (isName("EXSTYLE")) {
                advance();
                d.exStyle = DWORD(expression().set);
            } else if (isName("CAPTION")) {
                advance();
                d.caption = takeString("the caption");
            } else if (isName("CLASS")) {
                advance();
                if (m_tok.kind == Tok::String || m_tok.kind == Tok::Name) {
                    d.className = m_tok.text;
                    advance();
                } else {
                    fail("expected a class name");
                }
            } else if (isName("MENU")) {
                advance();
                d.menu = takeNameOrNumber();
            } else if (isName("FONT")) {
                advance();
                d.hasFont = true;
                d.pointSize = number();
                skipComma();
                d.faceName = takeString("the font's name");
            } else {
                break;
            }
        }
        if (!hasStyle)
            d.style = DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU);
        if (!d.caption.empty())
            d.style |= WS_CAPTION;
        if (d.hasFont)
            d.style |= DS_SETFONT;
        expectBegin();
        while (!isEnd()) {
            if (m_tok.kind == Tok::End)
                fail("missing END");
            d.controls.push_back(control());
        }
        advance();
        m_script.dialogs[key] = std::move(d);
    }

    struct ControlKind {
        const char* keyword;
        const char* className;
        long style;
        bool hasText;
    };

    DialogControl control() {
        static const ControlKind kinds[] = {
            {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
            {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
            {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
            {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
            {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
            {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
            {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
            {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON, true},
            {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON, true},
            {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
            {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
            {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, false},
            {"COMBOBOX", "COMBOBOX", 0, false},
            {"SCROLLBAR", "SCROLLBAR", 0, false},
            {"ICON", "STATIC", SS_ICON, true},
        };
        DialogControl c;
        const DWORD base = DWORD(WS_CHILD | WS_VISIBLE);
        if (isName("CONTROL")) {
            advance();
            c.text = takeText();
            skipComma();
            c.id = number();
            skipComma();
            if (m_tok.kind == Tok::String || m_tok.kind == Tok::Name) {
                c.className = m_tok.text;
                advance();
            } else {
                fail("expected the control's class");
            }
            skipComma();
            const Bits style = expression();
            c.style = (base | DWORD(style.set)) & ~DWORD(style.clear);
            skipComma();
            position(c);
            if (isPunct(",")) {
                advance();
                c.exStyle = DWORD(expression().set);
            }
            return c;
        }
        for (const ControlKind& k : kinds) {
            if (!isName(k.keyword))
                continue;
            advance();
            if (k.hasText) {
                c.text = takeText();
                skipComma();
            }
            c.id = number();
            skipComma();
            c.className = k.className;
            position(c);
            Bits style{k.style, 0};
            if (isPunct(",")) {
                advance();
                const Bits extra = expression();
                style.set |= extra.set;
                style.clear |= extra.clear;
            }
            c.style = (base | DWORD(style.set)) & ~DWORD(style.clear);
            if (isPunct(",")) {
                advance();
                c.exStyle = DWORD(expression().set);
            }
            return c;
        }
        fail("unknown control statement " + m_tok.text);
    }

    // A control's text: a string, or a number or name (an icon's).
    std::string takeText() {
        if (m_tok.kind == Tok::String) {
            std::string s = m_tok.text;
            advance();
            return s;
        }
        if (m_tok.kind == Tok::Name || m_tok.kind == Tok::Number) {
            std::string s = m_tok.kind == Tok::Name ? m_tok.text : std::to_string(m_tok.number);
            advance();
            return s;
        }
        fail("expected the control's text");
    }

    void position(DialogControl& c) {
        c.x = number();
        skipComma();
        c.y = number();
        skipComma();
        c.cx = number();
        skipComma();
        c.cy = number();
    }

    Lexer m_lexer;
    IncludeReader m_readInclude;
    Token m_tok;
    bool m_pushedBack = false;
    int m_defineDepth = 0;
    int m_nesting = 0;
    std::map<std::string, std::string> m_defines;
    ResourceScript m_script;
};

} // namespace

std::string resourceKey(const char* nameOrNumber) {
    if (!nameOrNumber)
        return {};
    if (IS_INTRESOURCE(nameOrNumber))
        return "#" + std::to_string(LOWORD(nameOrNumber));
    if (nameOrNumber[0] == '#')
        return "#" + std::to_string(std::atoi(nameOrNumber + 1) & 0xFFFF);
    return upper(nameOrNumber);
}

ResourceScript parseResourceScript(const std::string& text, const std::string& fileName,
                                   const std::string& baseDir, IncludeReader readInclude) {
    return Parser(text, fileName, baseDir, readInclude).run();
}

} // namespace plmr::user
