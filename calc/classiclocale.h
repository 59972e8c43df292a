// Number text in the unit table file and in result lines always uses the C locale's '.', as the
// original program did, whatever locale the process runs under.
#ifndef PLMRCALC_CLASSICLOCALE_H
#define PLMRCALC_CLASSICLOCALE_H

#include <locale.h>

// Makes the C locale current for this thread while it lives.
class ClassicLocaleScope {
public:
    ClassicLocaleScope();
    ~ClassicLocaleScope();
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    locale_t m_previous;
};

#endif
