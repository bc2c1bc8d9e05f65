#pragma once
#include <QHash>
#include <QObject>
#include <functional>

#include "platform/ISoundPlayer.h"
#include "platform/ProgramSearch.h"

namespace tidepost {

// Runs the desktop's command-line player (paplay, else aplay) as a child process (ChildProgram:
// started by the launcher, so a data folder that does not answer cannot hold its start) and hands
// it the sound on its standard input, so it opens no file either; plays nothing where neither is
// installed. A player that runs longer than PlayerTimeLimitMs (one that stops reading its input
// included) is ended and the sound counts as not played, so a hanging sound system cannot silence
// a repeating alarm. The player is looked for when this is made (at the program's start) and
// again only when PATH changes, so that no alarm waits on a folder PATH names.
class ProcessSoundPlayer : public QObject, public ISoundPlayer {
    Q_OBJECT
public:
    explicit ProcessSoundPlayer(QObject* parent = nullptr) : QObject(parent) { m_programs.Prepare({"paplay", "aplay"}); }
    SoundId Play(const QByteArray& wave, Finished finished = {}, Started started = {}) override;
    void Stop(SoundId id) override;
    void Beep() override;
    // True when every player started here has ended and been collected: no sound's end is told
    // any more.
    bool Idle() const;
    int PlayerTimeLimitMs = 10000;
    // Whether players are started by the launcher; tests try the other road with it off.
    bool UseLauncher = true;

private:
    // What ends each sound that still plays, without telling its end.
    QHash<SoundId, std::function<void()>> m_stops;
    SoundId m_lastId = 0;
    ProgramSearch m_programs;
};

}  // namespace tidepost
