#include "rcparser.h"

#include "win/winuser.h"

#include <cctype>
#include <cstdlib>

namespace plmr::user {

namespace {

// The style and id names a script may use.
const std::map<std::string, long>& knownNames() {
    static const std::map<std::string, long> names = {
        {"WS_OVERLAPPED", long(WS_OVERLAPPED)},
        {"WS_POPUP", long(WS_POPUP)},
        {"WS_CHILD", long(WS_CHILD)},
        {"WS_MINIMIZE", long(WS_MINIMIZE)},
        {"WS_VISIBLE", long(WS_VISIBLE)},
        {"WS_DISABLED", long(WS_DISABLED)},
        {"WS_CLIPSIBLINGS", long(WS_CLIPSIBLINGS)},
        {"WS_CLIPCHILDREN", long(WS_CLIPCHILDREN)},
        {"WS_MAXIMIZE", long(WS_MAXIMIZE)},
        {"WS_CAPTION", long(WS_CAPTION)},
        {"WS_BORDER", long(WS_BORDER)},
        {"WS_DLGFRAME", long(WS_DLGFRAME)},
        {"WS_VSCROLL", long(WS_VSCROLL)},
        {"WS_HSCROLL", long(WS_HSCROLL)},
        {"WS_SYSMENU", long(WS_SYSMENU)},
        {"WS_THICKFRAME", long(WS_THICKFRAME)},
        {"WS_GROUP", long(WS_GROUP)},
        {"WS_TABSTOP", long(WS_TABSTOP)},
        {"WS_MINIMIZEBOX", long(WS_MINIMIZEBOX)},
        {"WS_MAXIMIZEBOX", long(WS_MAXIMIZEBOX)},
        {"WS_TILED", long(WS_TILED)},
        {"WS_ICONIC", long(WS_ICONIC)},
        {"WS_SIZEBOX", long(WS_SIZEBOX)},
        {"WS_OVERLAPPEDWINDOW", long(WS_OVERLAPPEDWINDOW)},
        {"WS_POPUPWINDOW", long(WS_POPUPWINDOW)},
        {"WS_CHILDWINDOW", long(WS_CHILDWINDOW)},
        {"WS_TILEDWINDOW", long(WS_TILEDWINDOW)},
        {"WS_EX_DLGMODALFRAME", long(WS_EX_DLGMODALFRAME)},
        {"WS_EX_NOPARENTNOTIFY", long(WS_EX_NOPARENTNOTIFY)},
        {"WS_EX_TOPMOST", long(WS_EX_TOPMOST)},
        {"WS_EX_ACCEPTFILES", long(WS_EX_ACCEPTFILES)},
        {"WS_EX_TRANSPARENT", long(WS_EX_TRANSPARENT)},
        {"DS_ABSALIGN", long(DS_ABSALIGN)},
        {"DS_SYSMODAL", long(DS_SYSMODAL)},
        {"DS_LOCALEDIT", long(DS_LOCALEDIT)},
        {"DS_SETFONT", long(DS_SETFONT)},
        {"DS_MODALFRAME", long(DS_MODALFRAME)},
        {"DS_NOIDLEMSG", long(DS_NOIDLEMSG)},
        {"BS_PUSHBUTTON", long(BS_PUSHBUTTON)},
        {"BS_DEFPUSHBUTTON", long(BS_DEFPUSHBUTTON)},
        {"BS_CHECKBOX", long(BS_CHECKBOX)},
        {"BS_AUTOCHECKBOX", long(BS_AUTOCHECKBOX)},
        {"BS_RADIOBUTTON", long(BS_RADIOBUTTON)},
        {"BS_3STATE", long(BS_3STATE)},
        {"BS_AUTO3STATE", long(BS_AUTO3STATE)},
        {"BS_GROUPBOX", long(BS_GROUPBOX)},
        {"BS_USERBUTTON", long(BS_USERBUTTON)},
        {"BS_AUTORADIOBUTTON", long(BS_AUTORADIOBUTTON)},
        {"BS_OWNERDRAW", long(BS_OWNERDRAW)},
        {"BS_LEFTTEXT", long(BS_LEFTTEXT)},
        {"ES_LEFT", long(ES_LEFT)},
        {"ES_CENTER", long(ES_CENTER)},
        {"ES_RIGHT", long(ES_RIGHT)},
        {"ES_MULTILINE", long(ES_MULTILINE)},
        {"ES_UPPERCASE", long(ES_UPPERCASE)},
        {"ES_LOWERCASE", long(ES_LOWERCASE)},
        {"ES_PASSWORD", long(ES_PASSWORD)},
        {"ES_AUTOVSCROLL", long(ES_AUTOVSCROLL)},
        {"ES_AUTOHSCROLL", long(ES_AUTOHSCROLL)},
        {"ES_NOHIDESEL", long(ES_NOHIDESEL)},
        {"ES_OEMCONVERT", long(ES_OEMCONVERT)},
        {"ES_READONLY", long(ES_READONLY)},
        {"ES_WANTRETURN", long(ES_WANTRETURN)},
        {"SS_LEFT", long(SS_LEFT)},
        {"SS_CENTER", long(SS_CENTER)},
        {"SS_RIGHT", long(SS_RIGHT)},
        {"SS_ICON", long(SS_ICON)},
        {"SS_BLACKRECT", long(SS_BLACKRECT)},
        {"SS_GRAYRECT", long(SS_GRAYRECT)},
        {"SS_WHITERECT", long(SS_WHITERECT)},
        {"SS_BLACKFRAME", long(SS_BLACKFRAME)},
        {"SS_GRAYFRAME", long(SS_GRAYFRAME)},
        {"SS_WHITEFRAME", long(SS_WHITEFRAME)},
        {"SS_SIMPLE", long(SS_SIMPLE)},
        {"SS_LEFTNOWORDWRAP", long(SS_LEFTNOWORDWRAP)},
        {"SS_NOPREFIX", long(SS_NOPREFIX)},
        {"LBS_NOTIFY", long(LBS_NOTIFY)},
        {"LBS_SORT", long(LBS_SORT)},
        {"LBS_NOREDRAW", long(LBS_NOREDRAW)},
        {"LBS_MULTIPLESEL", long(LBS_MULTIPLESEL)},
        {"LBS_OWNERDRAWFIXED", long(LBS_OWNERDRAWFIXED)},
        {"LBS_OWNERDRAWVARIABLE", long(LBS_OWNERDRAWVARIABLE)},
        {"LBS_HASSTRINGS", long(LBS_HASSTRINGS)},
        {"LBS_USETABSTOPS", long(LBS_USETABSTOPS)},
        {"LBS_NOINTEGRALHEIGHT", long(LBS_NOINTEGRALHEIGHT)},
        {"LBS_MULTICOLUMN", long(LBS_MULTICOLUMN)},
        {"LBS_WANTKEYBOARDINPUT", long(LBS_WANTKEYBOARDINPUT)},
        {"LBS_EXTENDEDSEL", long(LBS_EXTENDEDSEL)},
        {"LBS_DISABLENOSCROLL", long(LBS_DISABLENOSCROLL)},
        {"LBS_STANDARD", long(LBS_STANDARD)},
        {"IDOK", long(IDOK)},
        {"IDCANCEL", long(IDCANCEL)},
        {"IDABORT", long(IDABORT)},
        {"IDRETRY", long(IDRETRY)},
        {"IDIGNORE", long(IDIGNORE)},
        {"IDYES", long(IDYES)},
        {"IDNO", long(IDNO)},
    };
    return names;
}

std::string upper(std::string s) {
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

// A style expression: bits to set and, after NOT, bits to clear.
struct Bits {
    long set = 0;
    long clear = 0;
};

class Parser {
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
        if (isPunct("(")) {
            advance();
            const Bits b = expression();
            expectPunct(")");
            return b.set;
        }
        if (isPunct("-")) {
            advance();
            return -primaryValue();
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
                advance();
                return evaluateDefine(name, def->second);
            }
            fail("unknown name " + name);
        }
        fail("expected a number");
    }

    long evaluateDefine(const std::string& name, const std::string& value) {
        if (++m_defineDepth > 32)
            fail("#define " + name + " refers to itself");
        Parser inner(value, m_script.fileName, m_script.baseDir, nullptr);
        inner.m_defines = m_defines;
        inner.m_defineDepth = m_defineDepth;
        inner.m_tok.line = m_tok.line;
        inner.advance();
        long v = 0;
        try {
            v = inner.expression().set;
        } catch (const ScriptError&) {
            fail("#define " + name + " is not a number");
        }
        --m_defineDepth;
        return v;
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
