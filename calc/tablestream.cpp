#include "tablestream.h"

#include "classiclocale.h"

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

bool readFileBytes(const char* path, std::string& bytes) {
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return false;
    bytes.clear();
    char chunk[8192];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, n);
    return !std::ferror(file.get());
}

TableStream::TableStream(std::string text) : m_text(std::move(text)) {
    if (!m_text.empty())
        m_file.reset(fmemopen(m_text.data(), m_text.size(), "r"));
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

bool TableStream::scanUnsigned(unsigned& value) {
    return scan(" %n%u%n", value);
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
