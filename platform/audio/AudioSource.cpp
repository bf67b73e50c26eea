#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
// Clock slack: 30 frames of 1/60 s are 0.5 s.
constexpr double kSlack = 1e-6;
} // namespace

VESK_DEFINE_COMPONENT(AudioSource, "AudioSource")

void AudioSource::Bind(ClassBuilder& b) {
    b.Field("clip", &AudioSource::clip);
    b.Field("volume", &AudioSource::volume);
    b.Field("pitch", &AudioSource::pitch);
    b.Field("mute", &AudioSource::mute);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Method("Play", &AudioSource::Play);
    b.Method("Stop", &AudioSource::Stop);
    b.Method("Pause", &AudioSource::Pause);
    b.Method("UnPause", &AudioSource::UnPause);
    b.Method("PlayOneShot",
             static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::CanPlay(const char* what) {
    if (!IsActiveAndEnabled()) {
        world().log().Warning(std::string(what) + " on a disabled audio source (" + gameObject().Path() +
                              ") ignored");
        return false;
    }
    return true;
}

void AudioSource::Record(const std::string& name, bool oneShot, float volumeScale) {
    PlayRecord r;
    r.clip = name;
    r.source = Ref<AudioSource>(this);
    r.sourcePath = gameObject().Path();
    r.oneShot = oneShot;
    r.muted = mute;
    r.volume = volume * volumeScale;
    r.time = world().time().time;
    r.frame = world().time().frameCount;
    world().Context<AudioSystem>().recorder().Add(std::move(r));
}

void AudioSource::Play() {
    if (clip.empty() || !CanPlay("Play")) {
        return;
    }
    AudioSystem& audio = world().Context<AudioSystem>();
    const int64_t frame = world().time().frameCount;
    // Started again in the frame it started in (switched on with playOnAwake, then played): one
    // sound, recorded once.
    const bool again = state_ == State::Playing && startFrame_ == frame && playing_.name == clip;
    const AudioClip* c = audio.Clip(clip);
    playing_ = c ? *c : AudioClip{clip, 0, false};
    state_ = State::Playing;
    position_ = 0;
    startFrame_ = frame;
    if (!again) {
        Record(clip, false, 1);
    }
    audio.Track(*this);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (state_ == State::Playing && isPlaying()) {
        state_ = State::Paused;
    }
}

void AudioSource::UnPause() {
    if (state_ == State::Paused && CanPlay("UnPause")) {
        state_ = State::Playing;
        startFrame_ = world().time().frameCount;
        world().Context<AudioSystem>().Track(*this);
    }
}

void AudioSource::PlayOneShot(const std::string& clipName) {
    PlayOneShot(clipName, 1);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty() || !CanPlay("PlayOneShot")) {
        return;
    }
    AudioSystem& audio = world().Context<AudioSystem>();
    const AudioClip* c = audio.Clip(clipName);
    oneShots_.push_back({c ? c->length : 0.0, world().time().frameCount});
    Record(clipName, true, volumeScale);
    audio.Track(*this);
}

bool AudioSource::isPlaying() const {
    if (state_ == State::Playing && (IsLooping() || position_ + kSlack < playing_.length)) {
        return true;
    }
    for (const auto& s : oneShots_) {
        if (s.remaining > kSlack) {
            return true;
        }
    }
    return false;
}

float AudioSource::time() const {
    return state_ == State::Stopped ? 0.f : static_cast<float>(position_);
}

void AudioSource::SetTime(float seconds) {
    float len = length();
    position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(std::max(0.f, len)));
}

bool AudioSource::IsLooping() const {
    if (loop) {
        return true;
    }
    if (state_ != State::Stopped) {
        return playing_.loop;
    }
    AudioSystem* audio = world().FindContext<AudioSystem>();
    const AudioClip* c = audio ? audio->sounds().Find(clip) : nullptr;
    return c && c->loop;
}

float AudioSource::length() const {
    if (state_ != State::Stopped && playing_.name == clip) {
        return playing_.length;
    }
    AudioSystem* audio = world().FindContext<AudioSystem>();
    const AudioClip* c = audio ? audio->sounds().Find(clip) : nullptr;
    return c ? c->length : 0.f;
}

void AudioSource::Advance(double dt, int64_t frame) {
    const double step = dt * pitch;
    if (state_ == State::Playing && frame != startFrame_) {
        position_ += step;
        const double len = playing_.length;
        if (IsLooping()) {
            if (len > 0) {
                position_ = std::fmod(position_, len);
                if (position_ < 0) {
                    position_ += len;
                }
            } else {
                position_ = 0;
            }
        } else if (position_ + kSlack >= len || position_ < 0) {
            state_ = State::Stopped;
            position_ = 0;
        }
    }
    for (auto& s : oneShots_) {
        if (s.frame != frame) {
            s.remaining -= std::fabs(step);
        }
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= kSlack; });
}

} // namespace vesk
