// The unit table file as a text-mode C stream reads it: formatted input of "%u\n" and "%f\n",
// line reads of a bounded window, and the end-of-file indicator. The reads are the C library's
// own, run in the C locale, on text held in memory or on the file itself, read as it goes.
#ifndef PLMRCALC_TABLESTREAM_H
#define PLMRCALC_TABLESTREAM_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// The file's bytes as a text-mode stream delivers them: each carriage return and line feed pair
// becomes one line feed. A lone carriage return stays.
std::string translateTextMode(const std::string& raw);

class TableFile;

class TableStream {
public:
    // text is what the stream delivers, already translated.
    explicit TableStream(std::string text);
    // Reads file as it goes, translating line ends on the way; no more of it is read than the
    // reads take (and the stream's buffer holds). file must outlive the stream.
    explicit TableStream(TableFile& file);
    ~TableStream();
    TableStream(const TableStream&) = delete;
    TableStream& operator=(const TableStream&) = delete;

    // fscanf(f, "%u\n", &value): true on a match. On a failure value is untouched, the
    // characters of the failed item stay consumed and the trailing skip does not happen.
    // Unlike the C library's %u, which keeps a number of 2^32 or more modulo 2^32, a count
    // that large reads as the largest unsigned value, and saturated says so.
    bool scanUnsigned(unsigned& value, bool* saturated = nullptr);
    // fscanf(f, "%f\n", &value).
    bool scanFloat(float& value);
    // fgets(buffer, size, f): at most size - 1 characters, up to and including a line feed.
    // False, with buffer untouched, when the end comes before any character.
    bool getLine(char* buffer, int size);

    // The end-of-file indicator: set once a read has tried to go beyond the last character.
    bool eof() const;
    std::size_t position() const;
    // Where the last scanned number item began (after the white space before it) and ended.
    std::size_t itemBegin() const { return m_itemBegin; }
    std::size_t itemEnd() const { return m_itemEnd; }

private:
    template <typename T> bool scan(const char* format, T& value);
    class FileSource;

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string m_text;
    std::unique_ptr<FileSource> m_source;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::size_t m_itemBegin = 0;
    std::size_t m_itemEnd = 0;
    // An empty text has no stream; every read finds the end at once.
    bool m_emptyEof = false;
};

#endif
