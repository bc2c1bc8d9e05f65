#pragma once
#include <QByteArray>
#include <QList>
#include <functional>
#include <utility>

#include "platform/ISoundPlayer.h"

namespace tidepost::test {

// Records every sound asked for (its bytes) and plays nothing. A sound begins before Play returns,
// unless HoldStarts is set: then it begins when the test calls StartAll(), as with a player held
// up on its way. A sound "ends" when the test calls FinishAll() (played) or FailAll() (not
// played), or when it is stopped. With FailAtOnce, every sound fails before Play returns, as with
// a missing player; so does an empty one, as with a player given nothing to play.
class FakeSoundPlayer : public ISoundPlayer {
public:
    SoundId Play(const QByteArray& wave, Finished finished = {}, Started started = {}) override {
        Played.append(wave);
        if (FailAtOnce || wave.isEmpty()) {
            if (finished) finished(false);
            return 0;
        }
        const SoundId id = ++m_lastId;
        m_pending.append({id, std::move(finished), std::move(started)});
        if (!HoldStarts) StartAll();
        return id;
    }
    void Stop(SoundId id) override {
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            if (m_pending.at(i).Id == id) {
                m_pending.removeAt(i);
                Stopped.append(id);
                return;
            }
    }
    void Beep() override { ++Beeps; }
    // Every sound that has not begun begins.
    void StartAll() {
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            if (Sound& sound = m_pending[i]; sound.Started) {
                const Started started = std::exchange(sound.Started, {});
                started();
            }
    }
    void FinishAll(bool played = true) {
        const auto pending = std::exchange(m_pending, {});
        for (const auto& sound : pending)
            if (sound.Finished) sound.Finished(played);
    }
    void FailAll() { FinishAll(false); }
    int PendingCount() const { return m_pending.size(); }

    QList<QByteArray> Played;
    // The ids of the sounds ended by Stop while they played.
    QList<SoundId> Stopped;
    int Beeps = 0;
    bool FailAtOnce = false;
    bool HoldStarts = false;

private:
    struct Sound {
        SoundId Id;
        ISoundPlayer::Finished Finished;
        ISoundPlayer::Started Started;
    };
    QList<Sound> m_pending;
    SoundId m_lastId = 0;
};

}  // namespace tidepost::test
