// What a later copy of the program sends the running one over its local socket: only the whole
// request shows the running copy, and what is refused stays refused however much more comes.
#include "FuzzWorld.h"
#include "platform/InstanceWakeRequest.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bool refused = false;
    for (qsizetype length = 0; length <= received.size(); ++length) {
        const QByteArrayView part(received.constData(), length);
        const WakeRequest request = ReadWakeRequest(part);
        if (request == WakeRequest::Show && part != kShowRequest) fuzz::Broken("something else shows the copy");
        if (request == WakeRequest::Incomplete && !kShowRequest.startsWith(part))
            fuzz::Broken("bytes that cannot become the request are waited on");
        if (refused && request != WakeRequest::Refused) fuzz::Broken("a refused connection is taken again");
        refused = refused || request == WakeRequest::Refused || request == WakeRequest::Show;
    }
    return 0;
}
