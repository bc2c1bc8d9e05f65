#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace tidepost {

// The one request a later copy sends the running copy: these bytes, nothing more.
inline constexpr QByteArrayView kShowRequest = "show\n";

// What the bytes received on a request's connection so far come to.
enum class WakeRequest {
    Incomplete,  // the start of the request: more may come
    Show,        // the request, whole
    Refused,     // anything else: the connection is closed and nothing is done
};
WakeRequest ReadWakeRequest(QByteArrayView received);

}  // namespace tidepost
