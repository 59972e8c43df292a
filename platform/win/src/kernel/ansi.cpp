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
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::ConvertInvalidToNull);
    if (!encoder.isValid())
        return text.toLatin1();
    // One character at a time (a surrogate pair is one), so that each one the
    // code page lacks becomes one '?', as the original's conversion does.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray one = encoder.encode(QStringView(text).mid(i, n));
        const bool lost =
            one.isEmpty() || (one.size() == 1 && one[0] == '\0' && text[i] != QChar(0));
        out += lost ? QByteArray("?") : one;
        i += n;
    }
    return out;
}

} // namespace plmr::kernel
