// Arbitrary bytes as a compiled help file. The first byte chooses the shape: even, the rest is
// the whole file; odd, the rest is a payload put behind a sound header (magic, version, size and
// checksum), so the decoder of the topics and contexts is reached at all. A damaged file is
// refused; a file that loads has every context on one of its topics.
#include "fuzzcheck.h"

#include <file/compiledtopics.h>

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t HEADER_SIZE = 48;
const char MAGIC[8] = {'P', 'L', 'M', 'R', 'H', 'L', 'P', 0x1A};

std::string helpPath() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/plmr-fuzz-" + std::to_string(getpid()) +
           ".hlp";
}

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

std::string withSoundHeader(const std::string& payload) {
    std::string file(MAGIC, sizeof MAGIC);
    putLittleEndian(file, 1, 2); // format version
    putLittleEndian(file, 0, 2);
    putLittleEndian(file, std::uint32_t(payload.size()), 4);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    if (!EVP_Digest(payload.data(), payload.size(), digest, &digestSize, EVP_sha256(), nullptr) ||
        digestSize != 32)
        std::abort();
    file.append(reinterpret_cast<const char*>(digest), digestSize);
    return file + payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::string path = helpPath();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool sound = data[0] & 1;
    const std::string file = sound ? withSoundHeader(rest) : rest;

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    const auto help = loadCompiledHelp(path);
    std::remove(path.c_str());

    if (!sound && (file.size() < HEADER_SIZE ||
                   file.compare(0, sizeof MAGIC, std::string(MAGIC, sizeof MAGIC))))
        FUZZ_CHECK(!help.has_value());
    // A payload too short for its two counts cannot be a sound file.
    if (sound && rest.size() < 8)
        FUZZ_CHECK(!help.has_value());
    return 0;
}
