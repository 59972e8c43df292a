#include "tablestream.h"

#include "classiclocale.h"
#include "tablefile.h"

#include <climits>
#include <stdio.h>

std::string translateTextMode(const std::string& raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        text += raw[i];
    }
    return text;
}

// The file as a text-mode stream delivers it, handed to the C library as a stream of its own.
// A carriage return at the end of one read waits for the next to tell whether a line feed
// follows.
class TableStream::FileSource {
public:
    explicit FileSource(TableFile& file) : m_file(file) {}

    static ssize_t read(void* cookie, char* out, std::size_t size) {
        return static_cast<ssize_t>(static_cast<FileSource*>(cookie)->deliver(out, size));
    }
    // The stream asks where it stands (ftell) with an offset of 0 from the current place;
    // nothing else is supported.
    static int seek(void* cookie, off64_t* offset, int whence) {
        if (whence != SEEK_CUR || *offset != 0)
            return -1;
        *offset = static_cast<off64_t>(static_cast<FileSource*>(cookie)->m_delivered);
        return 0;
    }

private:
    std::size_t deliver(char* out, std::size_t size) {
        std::size_t produced = 0;
        while (produced == 0 && size > 0) {
            if (m_rawPos == m_rawSize) {
                m_rawPos = 0;
                m_rawSize = m_file.read(m_raw, sizeof m_raw);
                if (m_rawSize == 0) {
                    if (m_pendingReturn)
                        out[produced++] = '\r';
                    m_pendingReturn = false;
                    break;
                }
            }
            while (produced < size && m_rawPos < m_rawSize) {
                const char c = m_raw[m_rawPos];
                if (m_pendingReturn) {
                    m_pendingReturn = false;
                    if (c != '\n') {
                        out[produced++] = '\r';
                        continue;
                    }
                }
                ++m_rawPos;
                if (c == '\r')
                    m_pendingReturn = true;
                else
                    out[produced++] = c;
            }
        }
        m_delivered += produced;
        return produced;
    }

    TableFile& m_file;
    char m_raw[4096];
    std::size_t m_rawPos = 0;
    std::size_t m_rawSize = 0;
    bool m_pendingReturn = false;
    std::size_t m_delivered = 0;
};

TableStream::TableStream(std::string text) : m_text(std::move(text)) {
    if (!m_text.empty())
        m_file.reset(fmemopen(m_text.data(), m_text.size(), "r"));
}

TableStream::TableStream(TableFile& file) : m_source(std::make_unique<FileSource>(file)) {
    const cookie_io_functions_t functions{&FileSource::read, nullptr, &FileSource::seek, nullptr};
    m_file.reset(fopencookie(m_source.get(), "r", functions));
}

TableStream::~TableStream() = default;

bool TableStream::eof() const {
    return m_file ? std::feof(m_file.get()) != 0 : m_emptyEof;
}

std::size_t TableStream::position() const {
    if (!m_file)
        return 0;
    const long pos = std::ftell(m_file.get());
    return pos < 0 ? m_text.size() : static_cast<std::size_t>(pos);
}

// The format's number conversion and its trailing white-space directive run as two calls so
// that the start and end of the number can be told; the second call runs only when the first
// matched, as it would inside one call.
template <typename T> bool TableStream::scan(const char* format, T& value) {
    if (!m_file) {
        m_emptyEof = true;
        return false;
    }
    ClassicLocaleScope classic;
    int begin = -1;
    int end = -1;
    const std::size_t start = position();
    T read{};
    const int result = std::fscanf(m_file.get(), format, &begin, &read, &end);
    m_itemBegin = begin >= 0 ? start + static_cast<std::size_t>(begin) : position();
    m_itemEnd = position();
    if (result != 1)
        return false;
    m_itemEnd = start + static_cast<std::size_t>(end);
    value = read;
    std::fscanf(m_file.get(), "\n");
    return true;
}

// %lu takes the same characters as %u and saturates at ULONG_MAX where %u would wrap.
bool TableStream::scanUnsigned(unsigned& value, bool* saturated) {
    unsigned long wide = 0;
    if (!scan(" %n%lu%n", wide))
        return false;
    const bool tooLarge = wide > UINT_MAX;
    value = tooLarge ? UINT_MAX : static_cast<unsigned>(wide);
    if (saturated)
        *saturated = tooLarge;
    return true;
}

bool TableStream::scanFloat(float& value) {
    return scan(" %n%f%n", value);
}

bool TableStream::getLine(char* buffer, int size) {
    if (!m_file) {
        m_emptyEof = true;
        return false;
    }
    return std::fgets(buffer, size, m_file.get()) != nullptr;
}
