#include "helpfile.h"

#include "filepath.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plmr::help {

namespace {

const QByteArray Magic("PLMRHLP\x1a", 8);
constexpr int HashSize = 32;
// A bound on what a reader allocates for a file that claims to be huge.
constexpr std::uint32_t MaxPayload = 256u * 1024u * 1024u;

void prepare(QDataStream& stream) {
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_6_4);
}

QByteArray encodePayload(const HelpFile& file) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    prepare(out);
    out << std::uint32_t(file.topics.size());
    for (const Topic& topic : file.topics)
        out << topic.id << topic.title << topic.text;
    out << std::uint32_t(file.contexts.size());
    for (const ContextEntry& entry : file.contexts)
        out << entry.context << std::uint32_t(entry.topic);
    return payload;
}

std::optional<HelpFile> decodePayload(const QByteArray& payload) {
    QDataStream in(payload);
    prepare(in);
    HelpFile file;
    std::uint32_t topicCount = 0;
    in >> topicCount;
    // Every topic takes at least three string lengths: a count beyond that is a lie.
    if (in.status() != QDataStream::Ok || topicCount > std::uint32_t(payload.size() / 12))
        return std::nullopt;
    for (std::uint32_t i = 0; i < topicCount; ++i) {
        Topic topic;
        in >> topic.id >> topic.title >> topic.text;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        file.topics.push_back(topic);
    }
    std::uint32_t contextCount = 0;
    in >> contextCount;
    if (in.status() != QDataStream::Ok || contextCount > std::uint32_t(payload.size() / 8))
        return std::nullopt;
    for (std::uint32_t i = 0; i < contextCount; ++i) {
        std::uint32_t context = 0;
        std::uint32_t topic = 0;
        in >> context >> topic;
        if (in.status() != QDataStream::Ok || topic >= topicCount)
            return std::nullopt;
        file.contexts.push_back({context, int(topic)});
    }
    if (!in.atEnd())
        return std::nullopt;
    return file;
}

std::uint32_t readUint32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

// Reads on until bytes holds total bytes or the file ends; false on a read error. It grows
// by what arrives, so a header that promises more than the file holds costs nothing.
bool readUpTo(int fd, qint64 total, QByteArray* bytes) {
    constexpr qint64 Chunk = 64 * 1024;
    qint64 have = bytes->size();
    while (have < total) {
        bytes->resize(have + std::min(Chunk, total - have));
        const ssize_t got = ::read(fd, bytes->data() + have, std::size_t(bytes->size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            bytes->resize(have);
            return got == 0;
        }
        have += got;
    }
    bytes->resize(have);
    return true;
}

void appendUint(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

QString withoutBreakMarks(QString text) {
    text.replace(CompilersNoBreakSpace, QStringLiteral(" "));
    text.remove(GroupBreakMark);
    text.remove(NoBreakMark);
    text.remove(ShownGroupBreakMark);
    return text;
}

int HelpFile::topicForContext(std::uint32_t context) const {
    for (const ContextEntry& entry : contexts) {
        if (entry.context == context)
            return entry.topic;
    }
    return -1;
}

int HelpFile::topicForId(const QString& id) const {
    for (int i = 0; i < topics.size(); ++i) {
        if (topics[i].id == id)
            return i;
    }
    return -1;
}

QByteArray HelpFile::serialize() const {
    const QByteArray payload = encodePayload(*this);
    QByteArray bytes = Magic;
    appendUint(bytes, FormatVersion, 2);
    appendUint(bytes, 0, 2);
    appendUint(bytes, std::uint32_t(payload.size()), 4);
    bytes += QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    bytes += payload;
    return bytes;
}

std::optional<HelpFile> HelpFile::deserialize(const QByteArray& bytes) {
    if (bytes.size() < HeaderSize || !bytes.startsWith(Magic))
        return std::nullopt;
    const std::uint32_t version = readUint32(bytes, 8) & 0xffff;
    const std::uint32_t payloadSize = readUint32(bytes, 12);
    if (version != FormatVersion || payloadSize > MaxPayload ||
        std::int64_t(payloadSize) != std::int64_t(bytes.size()) - HeaderSize)
        return std::nullopt;
    const QByteArray payload = bytes.mid(HeaderSize);
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != bytes.mid(16, HashSize))
        return std::nullopt;
    return decodePayload(payload);
}

bool HelpFile::save(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(serialize()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

HelpFile::Status HelpFile::load(const QString& path, HelpFile* out) {
    // Without blocking: opening a FIFO would wait for a writer.
    const int fd = ::open(pathToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? Status::Missing
                                                                     : Status::Unreadable;
    const FileCloser closer{fd};
    struct stat info {};
    // A FIFO, a device or a folder is no help file, and may never end.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Status::Missing;
    // The header says how much follows; one byte more shows a file longer than it says. The
    // size the system reports is not needed, nor trusted.
    QByteArray bytes;
    if (!readUpTo(fd, HeaderSize, &bytes))
        return Status::Unreadable;
    if (bytes.size() < HeaderSize)
        return Status::Damaged;
    const std::uint32_t payloadSize = readUint32(bytes, 12);
    if (payloadSize > MaxPayload)
        return Status::Damaged;
    if (!readUpTo(fd, HeaderSize + qint64(payloadSize) + 1, &bytes))
        return Status::Unreadable;
    std::optional<HelpFile> decoded = deserialize(bytes);
    if (!decoded)
        return Status::Damaged;
    if (out)
        *out = std::move(*decoded);
    return Status::Ok;
}

} // namespace plmr::help
