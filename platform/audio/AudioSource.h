#pragma once

#include "platform/audio/SoundList.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

// A sound player on an object. Nothing is heard: playing keeps a position on the clock, so
// isPlaying() turns false by itself at the end of a clip that does not loop, and the World's
// recorder notes every start. The clip is named from the sound list; it loops when the clip's
// entry says so or `loop` is set. Disabling the source stops it; enabling it plays the clip when
// `playOnAwake`.
class AudioSource : public Component {
    VESK_COMPONENT(AudioSource, Component)
public:
    static void Bind(ClassBuilder& b);

    std::string clip;
    float volume = 1;
    float pitch = 1; // playback speed
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    void OnEnable() override;
    void OnDisable() override;

    // From the start (also while playing or paused). A second Play of the clip in the frame it
    // started in is the same sound and is not recorded again.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, without touching the source's own clip.
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(const std::string& clipName, float volumeScale);

    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Playback position in seconds; 0 when stopped.
    float time() const;
    void SetTime(float seconds);
    bool IsLooping() const;
    // Length of the clip as the sound list gives it (0 when unknown).
    float length() const;

    // Engine side: one frame of playback.
    void Advance(double dt, int64_t frame);
    bool NeedsClock() const { return state_ == State::Playing || !oneShots_.empty(); }
    bool tracked = false;

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        double remaining;
        int64_t frame;
    };
    bool CanPlay(const char* what);
    void Record(const std::string& name, bool oneShot, float volumeScale);

    State state_ = State::Stopped;
    double position_ = 0;
    AudioClip playing_; // what Play found in the sound list
    int64_t startFrame_ = -1;
    std::vector<OneShot> oneShots_;
};

} // namespace vesk
