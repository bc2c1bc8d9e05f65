#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>

namespace tidepost {

// The texts of urgency or distress priority whose alarm has sounded in this run and that are not
// stored yet, each known by its name on the transceiver and its content. A text the disk would not
// take stays on the transceiver and comes again with every download: its alarm sounds with the
// first copy only (the alarm stays up until it is acknowledged), not again at every fetch. Once
// stored, the text is forgotten, so a new text the transceiver files under the same name sounds;
// a text of another content under the name sounds anyway. Nothing outlives the run.
class SoundedAlarms {
public:
    // The text `content` named `name` on the transceiver has come: true when its alarm is to sound
    // now (the first time), false when it has sounded already.
    bool SoundsNow(const QString& name, const QString& content);
    // The text is stored: a later copy sounds again.
    void Stored(const QString& name, const QString& content);

private:
    static QByteArray Key(const QString& name, const QString& content);
    QSet<QByteArray> m_sounded;
};

}  // namespace tidepost
