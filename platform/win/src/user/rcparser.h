// The resource script: menus, dialog templates, icons and bitmaps in the
// ordinary resource-script syntax.
#pragma once

#include "win/windef.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace plmr::user {

struct MenuNode {
    bool popup = false;
    bool separator = false;
    std::string text;
    UINT id = 0;
    UINT flags = 0; // MF_CHECKED, MF_GRAYED, ...
    std::vector<MenuNode> items;
};

struct DialogControl {
    std::string className;
    std::string text;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string className; // empty: the predefined dialog class
    std::string menu;
    bool hasFont = false;
    int pointSize = 0;
    std::string faceName;
    std::vector<DialogControl> controls;
};

// Resources are found by key: a name in capitals, or "#" and a number.
std::string resourceKey(const char* nameOrNumber);

struct ResourceScript {
    std::string fileName; // for messages
    std::string baseDir;  // files named in the script are relative to it
    std::map<std::string, MenuNode> menus;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, std::string> icons;   // key -> file
    std::map<std::string, std::string> bitmaps; // key -> file
    std::map<std::string, std::string> cursors; // key -> file
    std::map<std::string, std::string> strings; // "#id" -> text
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a script; readInclude returns the text of an #include'd file (for
// its #define lines) or false when there is none. Throws ScriptError with
// "file:line: what" on an error.
using IncludeReader = bool (*)(const std::string& baseDir, const std::string& name,
                               std::string* text);
ResourceScript parseResourceScript(const std::string& text, const std::string& fileName,
                                   const std::string& baseDir, IncludeReader readInclude);

} // namespace plmr::user
