#include "help_internal.h"

#include "file/filepath.h"

#include <QFile>

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::help {

namespace {

// Names with more letters than this are tried as given, in upper and in lower case only:
// every variant of 12 letters is 4096 look-ups, of 20 already a million.
constexpr int MaxVariedLetters = 12;

bool isRegularFile(int folder, const QByteArray& name) {
    struct stat info {};
    return ::fstatat(folder, name.constData(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Every spelling of name that differs from it in letter case only, in the order a sorted
// listing of the folder would give them, so that of two files differing only in case the same
// one always wins.
std::vector<QString> caseVariants(const QString& name) {
    std::vector<int> letters;
    for (int i = 0; i < name.size(); ++i) {
        if (name[i].toUpper() != name[i].toLower())
            letters.push_back(i);
    }
    if (int(letters.size()) > MaxVariedLetters) {
        std::vector<QString> few{name.toUpper(), name.toLower()};
        if (few[0] > few[1])
            std::swap(few[0], few[1]);
        return few;
    }
    QString first = name;
    std::vector<std::pair<QChar, QChar>> choices;
    for (int i : letters) {
        QChar low = name[i].toUpper();
        QChar high = name[i].toLower();
        if (low > high)
            std::swap(low, high);
        choices.emplace_back(low, high);
        first[i] = low;
    }
    // Counting up in binary, the first letter the most significant bit, walks the variants in
    // ascending order.
    std::vector<QString> variants;
    const std::size_t count = std::size_t(1) << letters.size();
    variants.reserve(count);
    for (std::size_t bits = 0; bits < count; ++bits) {
        QString variant = first;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            if (bits & (std::size_t(1) << (letters.size() - 1 - k)))
                variant[letters[k]] = choices[k].second;
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

// Looks the names up one by one: listing the folder would cost as much as it holds.
QByteArray findInFolder(const QByteArray& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return QByteArray();
    // The folder is opened once: each look-up then walks no path.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QByteArray found;
    if (isRegularFile(fd, QFile::encodeName(name))) {
        found = prefix + QFile::encodeName(name);
    } else {
        for (const QString& variant : caseVariants(name)) {
            if (isRegularFile(fd, QFile::encodeName(variant))) {
                found = prefix + QFile::encodeName(variant);
                break;
            }
        }
    }
    ::close(fd);
    return found;
}

} // namespace

QByteArray inCurrentFolder(const QByteArray& path) {
    if (path.startsWith('/'))
        return path;
    return currentFolder() + '/' + path;
}

QByteArray findHelpFile(const QString& name, const QByteArray& dataFolder) {
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString folder = slash == 0 ? QStringLiteral("/") : name.left(slash);
        return findInFolder(inCurrentFolder(QFile::encodeName(folder)), name.mid(slash + 1));
    }
    QByteArray found = findInFolder(currentFolder(), name);
    if (found.isEmpty())
        found = findInFolder(dataFolder, name);
    return found;
}

} // namespace plmr::help
