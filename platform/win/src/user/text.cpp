// The program's texts are windows-1252; KERNEL owns the converter.
#include "gdi_link.h"
#include "user_internal.h"

namespace plmr::user {

QString fromAnsi(const char* text, int length) {
    return kernel::fromAnsi(text, length);
}

std::string toAnsi(const QString& text) {
    const QByteArray bytes = kernel::toAnsi(text);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace plmr::user
