// The fixed-width name fields of the unit table file, checked one window at a time.
#ifndef PLMRCHECK_NAMEFIELD_H
#define PLMRCHECK_NAMEFIELD_H

#include "diagnostic.h"

#include <cstddef>
#include <string>
#include <vector>

struct NameField {
    const char* what;   // "dimension name"
    const char* number; // what follows the field: "unit count"
    std::size_t width;  // 27
};

extern const NameField dimensionNameField;
extern const NameField unitNameField;

struct NameFieldProblem {
    std::size_t offset;
    std::string message;
    // The number after the field is read out of place from here on.
    bool outOfStep;
};

// The number the reader took after a name window: whether it matched, and where it stands.
struct FollowingNumber {
    bool read;
    std::size_t begin;
    std::size_t end;
};

// Problems of the name window [begin, end) that the reader took from text, followed by number.
// ends: whether a carriage return alone ends a line.
std::vector<NameFieldProblem> checkNameField(const std::string& text, const LineIndex& lines,
                                             std::size_t begin, std::size_t end,
                                             const NameField& field, const FollowingNumber& number,
                                             LineEnds ends);

// A full window whose last character is not a blank, with the number after it failing right
// at its end: the name did not fit its field. Returns whether that is so, and says it.
bool nameOverrunsField(const std::string& text, std::size_t begin, std::size_t end,
                       const NameField& field, std::size_t numberBegin, NameFieldProblem& problem);

#endif
