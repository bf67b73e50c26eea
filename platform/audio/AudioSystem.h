#pragma once

#include "platform/audio/SoundList.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class AudioSource;
class World;

// One start of a sound, as the recorder keeps it.
struct PlayRecord {
    std::string clip;
    Ref<AudioSource> source;
    std::string sourcePath; // the source's object, readable after it is gone
    bool oneShot = false;
    bool muted = false;
    float volume = 1;
    double time = 0; // scaled world time
    int64_t frame = 0;
};

// Every Play and PlayOneShot of the World, in order. Nothing is heard; tests read this.
class AudioRecorder {
public:
    void Add(PlayRecord record) { plays_.push_back(std::move(record)); }
    const std::vector<PlayRecord>& plays() const { return plays_; }
    std::vector<std::string> ClipNames() const;
    size_t Count(std::string_view clip) const;
    void Clear() { plays_.clear(); }

private:
    std::vector<PlayRecord> plays_;
};

// The World's audio: the sound list, the recorder, and the clock of the sources that play. A
// source's position moves at the start of every frame by the unscaled frame time times its
// pitch (sound does not stop with the time scale; a pitch of 0 holds it).
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundList& sounds() { return sounds_; }
    AudioRecorder& recorder() { return recorder_; }

    // Reads the sound list (see SoundList); on bad input logs each error and keeps the old list.
    bool LoadSoundList(std::string_view json);

    // Engine side: the clip of that name, logging once per unknown name.
    const AudioClip* Clip(std::string_view name);
    void Track(AudioSource& source);

private:
    void Update();

    World& world_;
    uint64_t system_ = 0;
    SoundList sounds_;
    AudioRecorder recorder_;
    std::vector<Ref<AudioSource>> playing_;
    std::set<std::string, std::less<>> unknown_;
};

} // namespace vesk
