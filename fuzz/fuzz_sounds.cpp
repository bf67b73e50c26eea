// The sound list (sounds.json): all or nothing, never a crash; a list that loads has unique,
// non-empty names and lengths of 0 or more.
#include "platform/audio/SoundList.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::SoundList list;
    std::vector<std::string> errors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool ok = list.Load(text, errors);
    if (ok != errors.empty() || (!ok && list.size() != 0)) {
        __builtin_trap();
    }
    std::set<std::string> names;
    for (const auto& clip : list.clips()) {
        if (clip.name.empty() || !(clip.length >= 0) || !names.insert(clip.name).second) {
            __builtin_trap();
        }
    }
    return 0;
}
