/*
 * Looks up clips by name and moves the playback clock of the sources that need it. A source handed
 * to Track stays in playing_; each frame Update advances it and drops it once it needs no clock,
 * so it has to be tracked again for its next sound.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

std::vector<std::string> AudioRecorder::ClipNames() const {
    std::vector<std::string> out;
    out.reserve(plays_.size());
    for (const auto& p : plays_) {
        out.push_back(p.clip);
    }
    return out;
}

size_t AudioRecorder::Count(std::string_view clip) const {
    return static_cast<size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

AudioSystem::AudioSystem(World& world) : world_(world) {
    // Before any Update of the frame: what plays reads the frame's position.
    system_ = world_.AddSystem(FramePhase::Input, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(system_);
}

bool AudioSystem::LoadSoundList(std::string_view json) {
    std::vector<std::string> errors;
    if (sounds_.Load(json, errors)) {
        return true;
    }
    for (const auto& e : errors) {
        world_.log().Error(e);
    }
    return false;
}

const AudioClip* AudioSystem::Clip(std::string_view name) {
    const AudioClip* c = sounds_.Find(name);
    if (!c && unknown_.insert(std::string(name)).second) {
        world_.log().Warning("Audio clip \"" + std::string(name) +
                             "\" is not in the sound list; it plays 0 s");
    }
    return c;
}

void AudioSystem::Track(AudioSource& source) {
    if (!source.tracked) {
        source.tracked = true;
        // The flag keeps a source from being listed twice, which would advance it twice a frame.
        playing_.emplace_back(&source);
    }
}

void AudioSystem::Update() {
    const double dt = world_.time().unscaledDeltaTime;
    const int64_t frame = world_.time().frameCount;
    size_t w = 0;
    // Compacts the list in place, in order: if the second of three sources has finished, the third
    // moves to slot 1 and the size becomes 2. Destroyed sources drop out the same way.
    for (size_t i = 0; i < playing_.size(); ++i) {
        AudioSource* s = playing_[i].Get();
        if (!s) {
            continue;
        }
        s->Advance(dt, frame);
        if (s->NeedsClock()) {
            playing_[w++] = playing_[i];
        } else {
            s->tracked = false;
        }
    }
    playing_.resize(w);
}

} // namespace vesk
