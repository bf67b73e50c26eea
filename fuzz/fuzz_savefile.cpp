// libFuzzer target: the save-file and preferences-file parsers on raw bytes, and the stores loading
// such a file, in memory and through the real file-backed store in a scratch folder (damage
// handling: move aside, last-good copy, saving again).
// Whatever parses must serialize and parse again to the same content.

#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"
#include "platform/save/SaveFile.h"
#include "platform/save/SaveStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

void CheckStable(const vesk::SaveEntries& entries, bool prefs) {
    auto bytes = prefs ? vesk::SerializePrefsFile(entries) : vesk::SerializeSaveFile(entries);
    auto again = prefs ? vesk::ParsePrefsFile(bytes) : vesk::ParseSaveFile(bytes);
    if (!again) {
        std::abort();
    }
    auto bytes2 = prefs ? vesk::SerializePrefsFile(*again) : vesk::SerializeSaveFile(*again);
    if (bytes2 != bytes) {
        std::abort();
    }
}

// A scratch data folder for the whole run.
vesk::FileSystem& ScratchFiles() {
    static vesk::FileSystem* fs = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "vesk-fuzz-XXXXXX").string();
        if (::mkdtemp(dir.data()) == nullptr) {
            std::abort();
        }
        return new vesk::FileSystem(dir);
    }();
    return *fs;
}

void ThroughFiles(std::span<const uint8_t> bytes, vesk::Log& log) {
    vesk::FileSystem& fs = ScratchFiles();
    for (const char* name : {"vesk.save", "vesk.save.last-good", "vesk.save.bad", "vesk.save.bad.2"}) {
        fs.Delete(name);
    }
    if (!fs.Write("vesk.save", bytes) ||
        !fs.Write("vesk.save.last-good", vesk::SerializeSaveFile({{"GameIndex", int32_t{7}}}))) {
        std::abort();
    }
    const bool parsed = vesk::ParseSaveFile(bytes).has_value();
    vesk::SaveStore store(fs, log);
    if (!parsed && (store.GetInt("GameIndex") != 7 || !fs.Exists("vesk.save.bad"))) {
        std::abort();
    }
    store.SetInt("fuzz", 2);
    if (!store.Save()) {
        std::abort();
    }
    vesk::SaveStore reread(fs, log);
    if (reread.GetInt("fuzz") != 2) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string error;
    if (auto entries = vesk::ParseSaveFile(bytes, &error)) {
        CheckStable(*entries, false);
    } else if (error.empty()) {
        std::abort();
    }
    if (auto entries = vesk::ParsePrefsFile(bytes, &error)) {
        CheckStable(*entries, true);
    }

    // The store: the input as its file, a good last-good copy beside it.
    vesk::Log log;
    log.SetCapture(false);
    vesk::MemorySaveStorage storage;
    storage.Put("vesk.save", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    storage.Put("vesk.save.last-good", vesk::SerializeSaveFile({{"GameIndex", int32_t{7}}}));
    vesk::SaveStore store(storage, log);
    const bool parsed = vesk::ParseSaveFile(bytes).has_value();
    if (!parsed && store.GetInt("GameIndex") != 7) {
        std::abort(); // a damaged file falls back to the last-good copy
    }
    if (!parsed && storage.Get("vesk.save.bad") == nullptr) {
        std::abort(); // ... and is kept aside
    }
    store.SetInt("fuzz", 1);
    if (!store.Save()) {
        std::abort();
    }
    vesk::SaveStore reread(storage, log);
    if (reread.GetInt("fuzz") != 1) {
        std::abort();
    }

    ThroughFiles(bytes, log);

    vesk::PrefsStore prefs(storage, log, "vesk.prefs");
    storage.Put("vesk.prefs", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    prefs.Load();
    prefs.SetString("k", "v");
    if (!prefs.Flush()) {
        std::abort();
    }
    return 0;
}
