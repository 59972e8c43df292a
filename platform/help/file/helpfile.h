// The compiled help file: one file holding the context table, the topic
// titles and the topic texts (Markdown, rendered by the viewer).
//
// Layout, little-endian:
//   0  8 bytes   magic "PLMRHLP" followed by 0x1A
//   8  uint16    format version (HelpFile::FormatVersion)
//  10  uint16    reserved, 0
//  12  uint32    payload size in bytes
//  16  32 bytes  SHA-256 of the payload
//  48  payload   uint32 topic count, then per topic: QString id, QString
//                title, QString text; uint32 context count, then per
//                context: uint32 context number, uint32 topic index.
// A file whose size, magic, version or checksum does not match, or whose
// payload does not decode to exactly the size given, is damaged.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace plmr::help {

// Marks the compiler puts into a topic's text to steer the viewer's line breaking: a place
// where a long value may break between its digit groups, and a place where no line may break.
constexpr QChar GroupBreakMark(0x200b);
constexpr QChar NoBreakMark(0x2060);
// What the viewer puts in place of a GroupBreakMark where a value must break: a soft hyphen,
// which shows a hyphen at the end of a line broken there, so the value reads on.
constexpr QChar ShownGroupBreakMark(0x00ad);
// A blank inside a value that the compiler made a no-break space.
const QString CompilersNoBreakSpace = QStringLiteral("\u00a0\u2060");

// The text without those marks (and the viewer's), as its source wrote it.
QString withoutBreakMarks(QString text);

struct Topic {
    QString id;
    QString title;
    QString text;
};

struct ContextEntry {
    std::uint32_t context = 0;
    int topic = 0;
};

class HelpFile {
public:
    static constexpr std::uint16_t FormatVersion = 1;
    static constexpr int HeaderSize = 48;

    enum class Status { Ok, Missing, Unreadable, Damaged };

    QVector<Topic> topics;
    QVector<ContextEntry> contexts;

    // The topic index for a context number, or -1 when the file has none.
    int topicForContext(std::uint32_t context) const;
    // The topic index for a topic id, or -1.
    int topicForId(const QString& id) const;

    QByteArray serialize() const;
    // Decodes bytes as a whole file; nullopt when they are not a sound help file.
    static std::optional<HelpFile> deserialize(const QByteArray& bytes);

    bool save(const QString& path, QString* error) const;
    static Status load(const QString& path, HelpFile* out);
};

} // namespace plmr::help
