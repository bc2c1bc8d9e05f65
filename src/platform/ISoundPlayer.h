#pragma once
#include <QByteArray>
#include <functional>

namespace tidepost {

// Plays sounds held in memory without ever blocking the event loop. A sound's bytes are handed
// to the player as they are (a whole wave file), so playing one opens no file: a disk that does
// not answer cannot hold it.
class ISoundPlayer {
public:
    // Told once when a sound is over: `played` is true only when the whole sound was played;
    // false when it could not start, the player failed or was ended after running too long.
    using Finished = std::function<void(bool played)>;
    // Told once when the sound has begun (its player runs), before its end; never for a sound that
    // could not start. A player that has not begun soon has been held up on the way.
    using Started = std::function<void()>;
    // Names one sound that Play started; 0 names none.
    using SoundId = int;
    virtual ~ISoundPlayer() = default;
    // Starts playing `wave`, the bytes of a wave file, and returns at once. finished, when given,
    // is called once when the sound has ended, or when it could not be played (possibly before
    // Play returns). started, when given, is called once the sound has begun (possibly before Play
    // returns). Returns the sound's id, or 0 when it could not start.
    virtual SoundId Play(const QByteArray& wave, Finished finished = {}, Started started = {}) = 0;
    // Ends the sound at once when it still plays; its finished is not called. An id that names
    // no sound playing now changes nothing.
    virtual void Stop(SoundId id) = 0;
    // The desktop's bell: the sound of last resort when no file can be played.
    virtual void Beep() = 0;
};

}  // namespace tidepost
