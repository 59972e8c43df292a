// Finding a unit by typing: tables of keys typed, each at its time, and the unit the focus
// goes to after each.
#include <typeahead.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names as the table file holds them, in the ANSI code page.
const std::vector<std::string> names = {
    "metre",              // 0
    "kilometre",          // 1
    "kilogram-force",     // 2
    "micrometre (\xB5m)", // 3
    "\xC5ngstr\xF6m",     // 4 Ångström
    "\xE9"
    "cu",        // 5 écu
    "Mile",      // 6
    "mil",       // 7
    "1/72 inch", // 8
    "  Pascal",  // 9 blanks before the name
    "\xB5"
    "bar", // 10 µbar
};

struct Key {
    char c;
    unsigned long at; // milliseconds
    int focus;        // the unit found, -1 for none
};

struct Row {
    const char* name;
    int focusedAtStart;
    std::vector<Key> keys;
    std::string typedAtEnd;
};

TEST(TypeAhead, FindsTheFirstUnitBeginningWithWhatWasTyped) {
    const Row rows[] = {
        {"shared prefixes narrow as letters follow",
         -1,
         {{'k', 0, 1}, {'i', 100, 1}, {'l', 200, 1}, {'o', 300, 1}, {'g', 400, 2}},
         "kilog"},
        {"case is ignored", -1, {{'K', 0, 1}, {'I', 50, 1}, {'M', 900, -1}}, "KIM"},
        {"accents are ignored, in names and in what is typed",
         -1,
         {{'a', 0, 4},
          {'n', 10, 4},
          {'g', 20, 4},
          {'s', 30, 4},
          {'t', 40, 4},
          {'r', 50, 4},
          {'o', 60, 4}},
         "angstro"},
        {"an accented letter typed finds the plain one", -1, {{'\xC9', 0, 5}}, "\xC9"},
        {"digits and symbols as typed", -1, {{'1', 0, 8}, {'/', 10, 8}, {'7', 20, 8}}, "1/7"},
        {"a symbol is not a letter", -1, {{'\xB5', 0, 10}}, "\xB5"},
        {"blanks before a name do not count", -1, {{'p', 0, 9}, {'a', 10, 9}}, "pa"},
        {"no unit: the focus stays where it is", 3, {{'q', 0, -1}, {'z', 10, -1}}, "qz"},
        {"a pause of a second starts again",
         -1,
         {{'k', 0, 1}, {'m', 999, -1}, {'m', 2000, 0}},
         "m"},
        {"the same letter again goes round the units it begins",
         -1,
         {{'m', 0, 0}, {'m', 10, 3}, {'m', 20, 6}, {'m', 30, 7}, {'m', 40, 0}},
         "mmmmm"},
        {"going round starts after the focused unit", 6, {{'m', 0, 0}, {'m', 10, 3}}, "mm"},
        {"a second letter after going round narrows from the start",
         -1,
         {{'m', 0, 0}, {'m', 10, 3}, {'i', 20, -1}},
         "mmi"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TypeAhead search;
        int focused = row.focusedAtStart;
        for (const Key& key : row.keys) {
            SCOPED_TRACE(std::string("after '") + key.c + "' at " + std::to_string(key.at));
            const int found = search.Type(key.c, key.at, names, focused);
            EXPECT_EQ(found, key.focus);
            if (found >= 0)
                focused = found;
        }
        EXPECT_EQ(search.Typed(), row.typedAtEnd);
    }
}

TEST(TypeAhead, FoldsTheLettersOfTheAnsiCodePage) {
    EXPECT_EQ(foldForSearch("\xC5ngstr\xF6m"), "angstrom");
    EXPECT_EQ(foldForSearch("Stra\xDF"
                            "e \xC6on \x8A"
                            "koda \xD1"
                            "and\xFA"),
              "strasse aeon skoda nandu");
    EXPECT_EQ(foldForSearch("\xB5m 1/2 \xB0"
                            "C"),
              "\xB5m 1/2 \xB0"
              "c");
}

} // namespace
