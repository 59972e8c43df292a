#include "filepath.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace plmr::help {

namespace {

constexpr char16_t EscapedByte = 0xdc00;

// The length of the well-formed UTF-8 sequence at bytes[i], or 0 when there is none there.
int sequenceLength(const QByteArray& bytes, qsizetype i, char32_t* decoded) {
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        *decoded = lead;
        return 1;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, value = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, value = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3f);
    }
    // Overlong forms, surrogates and values past Unicode's end are not UTF-8.
    if (value < least || (value >= 0xd800 && value <= 0xdfff) || value > 0x10ffff)
        return 0;
    *decoded = value;
    return length;
}

} // namespace

QString pathFromBytes(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t value = 0;
        const int length = sequenceLength(bytes, i, &value);
        if (length == 0) {
            path.append(QChar(char16_t(EscapedByte + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        path.append(QString::fromUcs4(&value, 1));
        i += length;
    }
    return path;
}

QByteArray pathToBytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        if (unit >= EscapedByte + 0x80 && unit <= EscapedByte + 0xff) {
            bytes.append(char(unit - EscapedByte));
            continue;
        }
        const bool pair =
            QChar::isHighSurrogate(unit) && i + 1 < path.size() && path[i + 1].isLowSurrogate();
        bytes.append(path.mid(i, pair ? 2 : 1).toUtf8());
        if (pair)
            ++i;
    }
    return bytes;
}

QByteArray currentFolder() {
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), std::size_t(folder.size()))) {
        if (errno != ERANGE || folder.size() > 1024 * 1024)
            return QByteArray();
        folder.resize(folder.size() * 2);
    }
    folder.truncate(qsizetype(std::strlen(folder.constData())));
    return folder;
}

} // namespace plmr::help
