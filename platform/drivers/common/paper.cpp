#include "paper.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace plmr::drivers {

namespace {

// The territories whose locales the C library gives Letter paper.
constexpr const char* LetterCountries[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                           "NI", "PA", "PH", "PR", "SV", "US", "VE"};

// The country of language[_territory][.codeset][@modifier]; empty when none.
std::string territory(const std::string& locale) {
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string::npos)
        return std::string();
    const std::size_t end = locale.find_first_of(".@", underscore + 1);
    return locale.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1);
}

} // namespace

std::string paperLocale() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return std::string();
}

QPageSize paperOfLocale(const std::string& locale) {
    const std::string country = territory(locale);
    const bool letter = std::any_of(std::begin(LetterCountries), std::end(LetterCountries),
                                    [&](const char* c) { return country == c; });
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

} // namespace plmr::drivers
