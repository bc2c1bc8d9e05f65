#include "messages/SoundedAlarms.h"

#include <QCryptographicHash>

namespace tidepost {

QByteArray SoundedAlarms::Key(const QString& name, const QString& content) {
    // A digest, not the text: a text of several kilobytes may wait on the transceiver for hours.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(name.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(content.toUtf8());
    return hash.result();
}

bool SoundedAlarms::SoundsNow(const QString& name, const QString& content) {
    const QByteArray key = Key(name, content);
    if (m_sounded.contains(key)) return false;
    m_sounded.insert(key);
    return true;
}

void SoundedAlarms::Stored(const QString& name, const QString& content) { m_sounded.remove(Key(name, content)); }

}  // namespace tidepost
