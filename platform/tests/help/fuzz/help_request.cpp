// Arbitrary bytes as a line the help viewer reads from its socket. A line that decodes is a
// request of a known kind with a context that fits 32 bits, and encoding it again gives one
// line that decodes to the same request.
#include "fuzzcheck.h"

#include <channel/helpchannel.h>

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<plmr::help::HelpRequest> request = plmr::help::HelpRequest::decode(line);
    if (!request)
        return 0;
    const QByteArray again = request->encode();
    FUZZ_CHECK(again.endsWith('\n') && again.count('\n') == 1);
    const std::optional<plmr::help::HelpRequest> decoded = plmr::help::HelpRequest::decode(again);
    FUZZ_CHECK(decoded.has_value());
    FUZZ_CHECK(decoded->kind == request->kind && decoded->file == request->file &&
               decoded->context == request->context);
    return 0;
}
