#pragma once
#include <QByteArray>
#include <QIODevice>

namespace tidepost {

// Reads a link's device through one buffer kept for the purpose. QIODevice::read(qint64) sets
// aside the whole size asked for on every call, and a link asks for up to kMaxReadBytes each
// time: a quarter megabyte taken from the system and given back for every few bytes of a reply.
class ScratchReader {
public:
    QByteArray Read(QIODevice& device, qint64 most) {
        if (most <= 0) return {};
        if (m_scratch.size() < most) m_scratch.resize(most);
        const qint64 got = device.read(m_scratch.data(), most);
        return got > 0 ? QByteArray(m_scratch.constData(), got) : QByteArray();
    }

private:
    QByteArray m_scratch;
};

}  // namespace tidepost
