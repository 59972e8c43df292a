// The number at the start of a text, read as the 1989 C library's atof reads it in the "C"
// locale, whatever the user's locale.
#ifndef DECIMALNUMBER_H
#define DECIMALNUMBER_H

// Leading white space is skipped; the longest prefix of the form
// [sign] digits [. digits] [e|E [sign] digits], with at least one mantissa digit, is converted and
// the rest ignored. Hexadecimal, infinity and NaN are not numbers here. No such prefix gives 0.
// The result is narrowed to single precision; beyond its range it is infinity of its sign.
// end, when given, is set to one past the prefix, or to text when there is none.
float readDecimalNumber(const char* text, const char** end = nullptr);

#endif
