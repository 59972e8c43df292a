// The API's text is windows-1252; Qt's converter (through ICU) translates it.
#include "kernel_internal.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace plmr::kernel {

QString fromAnsi(const char* text, int length) {
    if (!text)
        return QString();
    if (length < 0)
        length = int(std::strlen(text));
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(text, length);
    return decoder.decode(QByteArrayView(text, length));
}

QByteArray toAnsi(const QString& text) {
    // Characters the code page lacks become '?', as the original's
    // conversion does.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::ConvertInvalidToNull);
    if (!encoder.isValid())
        return text.toLatin1();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        QByteArray one = encoder.encode(QStringView(&c, 1));
        out += (one.isEmpty() || (one.size() == 1 && one[0] == '\0' && c != QChar(0)))
                   ? QByteArray("?")
                   : one;
    }
    return out;
}

} // namespace plmr::kernel
