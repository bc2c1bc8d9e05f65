#pragma once
#include <QString>
#include <functional>

namespace tidepost {

// Plays sound files without ever blocking the event loop.
class ISoundPlayer {
public:
    // Told once when a sound is over: `played` is true only when the whole sound was played;
    // false when it could not start, the player failed or was ended after running too long.
    using Finished = std::function<void(bool played)>;
    // Names one sound that Play started; 0 names none.
    using SoundId = int;
    virtual ~ISoundPlayer() = default;
    // Starts playing the wave file at path and returns at once. finished, when given, is called
    // once when the sound has ended, or when it could not be played (possibly before Play returns).
    // Returns the sound's id, or 0 when it could not start.
    virtual SoundId Play(const QString& path, Finished finished = {}) = 0;
    // Ends the sound at once when it still plays; its finished is not called. An id that names
    // no sound playing now changes nothing.
    virtual void Stop(SoundId id) = 0;
    // The desktop's bell: the sound of last resort when no file can be played.
    virtual void Beep() = 0;
};

}  // namespace tidepost
