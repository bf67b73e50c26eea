/*
 * Turns JSON text into clips and finds them by name. Load gathers the valid entries aside and
 * hands them to Add only when the whole text gave no error. Add and Find both scan from the front,
 * so their cost grows with the list.
 */
#include "platform/audio/SoundList.h"

#include "platform/json/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace vesk {

bool SoundList::Load(std::string_view json, std::vector<std::string>& errors) {
    // The caller's vector may already hold messages, so only its growth counts as failure here.
    const size_t errorsBefore = errors.size();
    if (std::string over = CheckJsonLimits(json, kContentJsonLimits); !over.empty()) {
        errors.push_back("sound list: refused: " + over);
        return false;
    }
    // With exceptions turned off, broken text yields a discarded value instead of a throw.
    auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back("sound list: not valid JSON");
        return false;
    }
    if (!doc.is_array()) {
        errors.push_back("sound list: expected an array of sounds");
        return false;
    }
    std::vector<AudioClip> read;
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        const std::string where = "sound list entry " + std::to_string(i);
        if (!e.is_object()) {
            errors.push_back(where + ": expected an object");
            continue;
        }
        AudioClip clip;
        bool ok = true;
        // Marks the entry bad but lets the checks go on, so one load reports all its problems. The
        // name is read first so that later messages can carry it, as in: sound list entry 2
        // ("Door"): "length" out of range.
        auto fail = [&](const std::string& what) {
            errors.push_back(where + (clip.name.empty() ? "" : " (\"" + clip.name + "\")") + ": " + what);
            ok = false;
        };
        auto name = e.find("name");
        if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            fail("\"name\" must be a non-empty string");
        } else {
            clip.name = name->get<std::string>();
        }
        auto length = e.find("length");
        if (length == e.end() || !length->is_number()) {
            fail("\"length\" must be a number of seconds");
        } else {
            double seconds = length->get<double>();
            if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e6) {
                fail("\"length\" out of range");
            } else {
                clip.length = static_cast<float>(seconds);
            }
        }
        if (auto loop = e.find("loop"); loop != e.end()) {
            if (!loop->is_boolean()) {
                fail("\"loop\" must be true or false");
            } else {
                clip.loop = loop->get<bool>();
            }
        }
        for (const auto& [key, value] : e.items()) {
            if (key != "name" && key != "length" && key != "loop") {
                fail("unknown member \"" + key + "\"");
            }
        }
        // Testing ok first keeps a faulty entry from claiming its name, so a later good entry of
        // that name is not called a duplicate.
        if (ok && !names.insert(clip.name).second) {
            fail("duplicate name");
        }
        if (ok) {
            read.push_back(std::move(clip));
        }
    }
    if (errors.size() != errorsBefore) {
        return false;
    }
    // This merges: with Door and Bell listed, loading Door alone replaces Door and keeps Bell.
    for (auto& c : read) {
        Add(std::move(c));
    }
    return true;
}

void SoundList::Add(AudioClip clip) {
    for (auto& c : clips_) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

// The pointer leads into clips_, so an Add that grows the vector can invalidate it.
const AudioClip* SoundList::Find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace vesk
