/*
 * Sorts the bytes received so far on a wake connection into the whole request, a prefix awaiting
 * more, or refused.
 */
#include "platform/InstanceWakeRequest.h"

namespace tidepost {

WakeRequest ReadWakeRequest(QByteArrayView received) {
    if (received == kShowRequest) return WakeRequest::Show;
    // A strict prefix such as "sho" may still grow into the request; "shot" or "show\nx" is
    // refused.
    if (received.size() < kShowRequest.size() && kShowRequest.startsWith(received)) return WakeRequest::Incomplete;
    return WakeRequest::Refused;
}

}  // namespace tidepost
