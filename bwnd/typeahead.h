// Finding a unit by typing the first letters of its name, as list boxes and file lists do:
// letters ignore case and accents, digits and symbols match as typed, a pause of a second
// starts a new search, and the same letter typed again goes on to the next unit it begins.
#ifndef TYPEAHEAD_H
#define TYPEAHEAD_H

#include <string>
#include <vector>

// The pause, in milliseconds, after which typing starts a new search.
constexpr unsigned long TYPEAHEAD_PAUSE = 1000;

class TypeAhead {
public:
    // One character typed at `now` (milliseconds, any clock); names are the units' names in the
    // ANSI code page, focused the unit that has the focus (-1 for none). Returns the unit to
    // move the focus to, or -1 when no name begins with what has been typed.
    int Type(char c, unsigned long now, const std::vector<std::string>& names, int focused);
    // What has been typed in the current search, as typed.
    const std::string& Typed() const { return typed; }

private:
    std::string typed;
    unsigned long last = 0;
};

// A name or a typed text with its letters folded: lower case, without accents ("É" is "e",
// "ß" is "ss", "Æ" is "ae"), in the ANSI code page; other characters as they are.
std::string foldForSearch(const std::string& text);

#endif
