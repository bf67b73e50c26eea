#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What the game knows of a sound: its name, how long it plays and whether it loops.
struct AudioClip {
    std::string name;
    float length = 0; // seconds
    bool loop = false;
};

// The sound list of the content, read from JSON:
//   [{"name": "Door", "length": 0.8}, {"name": "MainBGM", "length": 95.5, "loop": true}, ...]
// "name" (non-empty, unique) and "length" (seconds, 0 or more) are required, "loop" is optional
// (false); any other member is an error.
class SoundList {
public:
    // All or nothing: on any error the list is left as it was and `errors` says what is wrong.
    bool Load(std::string_view json, std::vector<std::string>& errors);
    // Adds or replaces the clip of that name.
    void Add(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;
    const std::vector<AudioClip>& clips() const { return clips_; }
    size_t size() const { return clips_.size(); }

private:
    std::vector<AudioClip> clips_;
};

} // namespace vesk
