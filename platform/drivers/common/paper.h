// The paper of the user's locale, as the C library's LC_PAPER category
// names it: Letter in the countries that use it, A4 everywhere else.
#pragma once

#include <QPageSize>

#include <string>

namespace plmr::drivers {

// The locale that sets the paper: LC_ALL, else LC_PAPER, else LANG, the
// first of them that is set and not empty (the C library's order).
std::string paperLocale();

// Letter for a locale of a country that uses it ("en_US.UTF-8", "es_MX"),
// A4 for any other, and for C, POSIX and no locale.
QPageSize paperOfLocale(const std::string& locale);

inline QPageSize localPaper() {
    return paperOfLocale(paperLocale());
}

} // namespace plmr::drivers
