// The compiled help file: what is written is read back, and a file that is
// truncated, altered or not a help file at all is known as damaged.
#include "file/filepath.h"
#include "file/helpfile.h"
#include "help_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using plmr::help::HelpFile;

namespace {

HelpFile sampleFile() {
    HelpFile file;
    file.topics = {{"contents", "Contents", "# Contents\n\nSee [Distance](distance.md).\n"},
                   {"distance", "Distance Constants",
                    "# Distance Constants\n\n| a | b |\n|---|---|\n| 1 ångström | 10⁻¹⁰ m |\n"}};
    file.contexts = {{0, 0}, {256, 1}, {4294967295u, 1}};
    return file;
}

TEST(HelpFileTest, ReadsBackWhatWasWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PLMRHELP.HLP");
    QString error;
    ASSERT_TRUE(sampleFile().save(path, &error)) << error.toStdString();

    HelpFile read;
    ASSERT_EQ(HelpFile::load(path, &read), HelpFile::Status::Ok);
    const HelpFile expected = sampleFile();
    ASSERT_EQ(read.topics.size(), expected.topics.size());
    for (int i = 0; i < expected.topics.size(); ++i) {
        EXPECT_EQ(read.topics[i].id, expected.topics[i].id);
        EXPECT_EQ(read.topics[i].title, expected.topics[i].title);
        EXPECT_EQ(read.topics[i].text, expected.topics[i].text);
    }
    EXPECT_EQ(read.topicForContext(0), 0);
    EXPECT_EQ(read.topicForContext(256), 1);
    EXPECT_EQ(read.topicForContext(4294967295u), 1);
    EXPECT_EQ(read.topicForContext(257), -1);
    EXPECT_EQ(read.topicForId("distance"), 1);
    EXPECT_EQ(read.topicForId("Distance"), -1);
}

TEST(HelpFileTest, MissingFileIsMissingNotDamaged) {
    QTemporaryDir dir;
    EXPECT_EQ(HelpFile::load(dir.filePath("none.hlp"), nullptr), HelpFile::Status::Missing);
}

// Bytes this process has read through read(2) so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

// A name may stand for a FIFO nobody writes, a device that never ends or a folder: each is
// no help file, and is read as none, at once.
TEST(HelpFileTest, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.hlp");
    ASSERT_TRUE(sampleFile().save(good, nullptr));
    const QString fifo = dir.filePath("fifo.hlp");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toZero = dir.filePath("zero.hlp");
    ASSERT_TRUE(QFile::link("/dev/zero", toZero));
    const QString toGood = dir.filePath("link.hlp");
    ASSERT_TRUE(QFile::link(good, toGood));
    const struct {
        const char* name;
        QString path;
        HelpFile::Status status;
    } rows[] = {
        {"a FIFO", fifo, HelpFile::Status::Missing},
        {"a device", QStringLiteral("/dev/zero"), HelpFile::Status::Missing},
        {"a link to a device", toZero, HelpFile::Status::Missing},
        {"a folder", dir.path(), HelpFile::Status::Missing},
        {"a link to a help file", toGood, HelpFile::Status::Ok},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HelpFile::load(row.path, nullptr), row.status);
    }
}

// The header says how long the file is: a sound file with 200 MB behind it (a hole, so the
// disk holds none of them) is damaged, found so without reading what follows.
TEST(HelpFileTest, OversizedFileIsDamagedUnread) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.hlp");
    const QByteArray good = sampleFile().serialize();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(good);
        ASSERT_TRUE(file.resize(good.size() + (qint64(200) << 20)));
    }
    const long long before = bytesRead();
    ASSERT_GE(before, 0);
    EXPECT_EQ(HelpFile::load(path, nullptr), HelpFile::Status::Damaged);
    EXPECT_LT(bytesRead() - before, 2 * good.size() + 4096);

    // A header that promises more than any help file holds is not followed either.
    QByteArray promising = good;
    promising[15] = char(0x7f);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(promising);
        ASSERT_TRUE(file.resize(promising.size() + (qint64(200) << 20)));
    }
    const long long again = bytesRead();
    EXPECT_EQ(HelpFile::load(path, nullptr), HelpFile::Status::Damaged);
    EXPECT_LT(bytesRead() - again, 4096);
}

struct DamageCase {
    const char* name;
    QByteArray (*damage)(QByteArray);
};

const DamageCase DamageCases[] = {
    {"empty file", [](QByteArray) { return QByteArray(); }},
    {"header only", [](QByteArray b) { return b.left(HelpFile::HeaderSize); }},
    {"cut in the header", [](QByteArray b) { return b.left(20); }},
    {"last byte missing", [](QByteArray b) { return b.left(b.size() - 1); }},
    {"cut in the middle", [](QByteArray b) { return b.left(b.size() / 2); }},
    {"extra byte at the end", [](QByteArray b) { return b + 'x'; }},
    {"byte changed in the payload",
     [](QByteArray b) {
         b[b.size() - 5] = b[b.size() - 5] ^ 0x20;
         return b;
     }},
    {"byte changed in the checksum",
     [](QByteArray b) {
         b[20] = b[20] ^ 1;
         return b;
     }},
    {"other magic",
     [](QByteArray b) {
         b[0] = 'Q';
         return b;
     }},
    {"later format version",
     [](QByteArray b) {
         b[8] = 2;
         return b;
     }},
    {"payload size too large",
     [](QByteArray b) {
         b[15] = 0x7f;
         return b;
     }},
    {"a text file", [](QByteArray) { return QByteArray("# Contents\n\nNot compiled.\n"); }},
};

TEST(HelpFileTest, DamagedFilesAreDetected) {
    const QByteArray good = sampleFile().serialize();
    ASSERT_TRUE(HelpFile::deserialize(good).has_value());
    QTemporaryDir dir;
    for (const DamageCase& c : DamageCases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("damaged.hlp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.damage(good));
        file.close();
        EXPECT_EQ(HelpFile::load(path, nullptr), HelpFile::Status::Damaged);
    }
}

// A file whose checksum is right but whose content is inconsistent (as a
// faulty writer would make it) is refused too.
TEST(HelpFileTest, ContextNamingAMissingTopicIsDamaged) {
    HelpFile file = sampleFile();
    file.contexts.push_back({300, 2});
    EXPECT_FALSE(HelpFile::deserialize(file.serialize()).has_value());
}

// A file name is the system's bytes, UTF-8 or not: as text it gives back the same bytes, and
// a help file in a folder whose name is not UTF-8 loads.
TEST(HelpFileTest, PathsKeepTheirBytes) {
    using plmr::help::pathFromBytes;
    using plmr::help::pathToBytes;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"ASCII", "/opt/pelmora/PLMRHELP.HLP"},
        {"UTF-8", "/opt/caf\xc3\xa9/\xf0\x9f\x93\x98.hlp"},
        {"a byte that starts nothing", "/tmp/x\xffy"},
        {"a Latin-1 name", "/tmp/caf\xe9"},
        {"a sequence cut short", "/tmp/\xe2\x82"},
        {"an overlong slash", "/tmp/a\xc0\xaf"
                              "b"},
        {"an encoded surrogate", "/tmp/\xed\xa0\x80"},
        {"past Unicode's end", "/tmp/\xf4\x90\x80\x80"},
        {"the escapes' own code as UTF-8", "/tmp/\xed\xb3\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathFromBytes(c.bytes);
        EXPECT_EQ(pathToBytes(path), c.bytes);
        // Well-formed UTF-8 reads as the text it is.
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
            EXPECT_EQ(path, QString::fromUtf8(c.bytes));
        }
    }

    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/x\xffy";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QString path = pathFromBytes(folder + "/PLMRHELP.HLP");
    const QByteArray bytes = sampleFile().serialize();
    const int fd = ::open(pathToBytes(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
    HelpFile loaded;
    EXPECT_EQ(HelpFile::load(path, &loaded), HelpFile::Status::Ok);
    EXPECT_EQ(loaded.topics.size(), sampleFile().topics.size());
}

} // namespace
