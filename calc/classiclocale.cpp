#include "classiclocale.h"

namespace {

locale_t classicLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

ClassicLocaleScope::ClassicLocaleScope() : m_previous(uselocale(classicLocale())) {}

ClassicLocaleScope::~ClassicLocaleScope() {
    uselocale(m_previous);
}
