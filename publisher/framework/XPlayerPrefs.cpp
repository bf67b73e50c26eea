/*
 * Gives each World one typed prefs store, held in a context state with the model, a loaded flag
 * and the in-memory file bytes. Setters and getters go through Model, which loads on first use, so
 * callers need no explicit Init. Setters and DeleteKey change only the model; DeleteAll, Save or
 * the listener component writes it out. The first load also creates that listener, which ties
 * saving to quitting and to losing focus.
 */
#include "publisher/framework/XPlayerPrefs.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "publisher/framework/FrameworkContext.h"

namespace vesk {

namespace {

struct XPlayerPrefsState {
    bool isLoaded = false;
    XPlayerPrefsSaveModel saveModel;
    // No value means there is no file yet; a present but empty vector counts as damaged and sends
    // the load to the backup.
    std::optional<std::vector<uint8_t>> memoryFile;
};

XPlayerPrefsSaveModel::Storage StorageOf(World& world) {
    XPlayerPrefsSaveModel::Storage s;
    s.files = PlatformServices::Of(world).Files();
    s.memoryFile = &world.Context<XPlayerPrefsState>().memoryFile;
    s.backup = &FrameworkContext::Of(world).prefs();
    s.log = &world.log();
    return s;
}

// Model is called inside the try, so an exception from the first load is logged and reported as
// false, just like one from the setter.
template <typename F>
bool TrySet(World& world, F&& set) {
    try {
        set(XPlayerPrefs::Model(world));
        return true;
    } catch (const std::exception& e) {
        world.log().Error(e.what());
        return false;
    }
}

} // namespace

// The save file's own folder: the root of the World's data directory.
std::string XPlayerPrefs::GetSaveDirectory(World&) {
    return {};
}

std::string XPlayerPrefs::GetSavePath(World& world) {
    const std::string dir = GetSaveDirectory(world);
    // Joining an empty directory would give "/xplayerprefs.sav", an absolute path.
    return dir.empty() ? std::string(SaveFileName) : dir + "/" + std::string(SaveFileName);
}

void XPlayerPrefs::Init(World& world) {
    PreCheckSaveData(world);
}

void XPlayerPrefs::PreCheckSaveData(World& world) {
    auto& state = world.Context<XPlayerPrefsState>();
    if (state.isLoaded) {
        return;
    }
    // Set before the listener is created: its Start calls Init, which comes back here, and the
    // flag stops a second load.
    state.isLoaded = true;
    XPlayerPrefsAppListener::Instance(world);
    // Loading leaves the pools alone when it finds no file, so the model is reset first.
    state.saveModel = XPlayerPrefsSaveModel();
    state.saveModel.LoadFromData(StorageOf(world), GetSaveDirectory(world), std::string(SaveFileName));
}

XPlayerPrefsSaveModel& XPlayerPrefs::Model(World& world) {
    PreCheckSaveData(world);
    return world.Context<XPlayerPrefsState>().saveModel;
}

// Does not load, unlike Model: bytes put here after the first access to the prefs are not read.
std::optional<std::vector<uint8_t>>& XPlayerPrefs::MemoryFile(World& world) {
    return world.Context<XPlayerPrefsState>().memoryFile;
}

bool XPlayerPrefs::TrySetInt(World& world, std::string_view key, int32_t value) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(World& world, std::string_view key, float value) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(World& world, std::string_view key, bool value) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(World& world, std::string_view key, std::string value) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetString(key, std::move(value)); });
}
bool XPlayerPrefs::TrySetVector2(World& world, std::string_view key, float x, float y) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetVector2(key, x, y); });
}
bool XPlayerPrefs::TrySetVector3(World& world, std::string_view key, float x, float y, float z) {
    return TrySet(world, [&](XPlayerPrefsSaveModel& m) { m.SetVector3(key, x, y, z); });
}

int32_t XPlayerPrefs::GetInt(World& world, std::string_view key, int32_t defaultValue) {
    return Model(world).GetInt(key, defaultValue);
}
float XPlayerPrefs::GetFloat(World& world, std::string_view key, float defaultValue) {
    return Model(world).GetFloat(key, defaultValue);
}
std::string XPlayerPrefs::GetString(World& world, std::string_view key, std::string defaultValue) {
    return Model(world).GetString(key, std::move(defaultValue));
}
std::pair<float, float> XPlayerPrefs::GetVector2(World& world, std::string_view key, float x, float y) {
    return Model(world).GetVector2(key, x, y);
}
std::array<float, 3> XPlayerPrefs::GetVector3(World& world, std::string_view key, float x, float y, float z) {
    return Model(world).GetVector3(key, x, y, z);
}
bool XPlayerPrefs::HasKey(World& world, std::string_view key) {
    return Model(world).HasKey(key);
}
void XPlayerPrefs::DeleteKey(World& world, std::string_view key) {
    Model(world).RemoveKey(key);
}
// Writes at once, while DeleteKey leaves the removal in the model until the next Save.
void XPlayerPrefs::DeleteAll(World& world) {
    Model(world).DeleteAll();
    Save(world);
}

// The callback runs before model.Save returns, also when the content equals the last write. It
// does not run when nothing was marked changed or the write failed.
void XPlayerPrefs::Save(World& world) {
    XPlayerPrefsSaveModel& model = Model(world);
    World* w = &world;
    model.Save(StorageOf(world), GetSaveDirectory(world), std::string(SaveFileName),
               [w] { w->log().Info("XPlayerPref Data saved."); });
}

VESK_DEFINE_COMPONENT(XPlayerPrefsAppListener, "XPlayerPrefsAppListener")

void XPlayerPrefsAppListener::Start() {
    world().DontDestroyOnLoad(&gameObject());
    XPlayerPrefs::Init(world());
}

void XPlayerPrefsAppListener::OnApplicationQuit() {
    XPlayerPrefs::Save(world());
}

void XPlayerPrefsAppListener::OnApplicationPause(bool paused) {
    isPause = paused;
}

// Order matters: pause(true) and then focus(false) saves, while losing focus without a pause does
// not.
void XPlayerPrefsAppListener::OnApplicationFocus(bool focused) {
    isFocus = focused;
    if (!focused && isPause) {
        XPlayerPrefs::Save(world());
    }
}

void XPlayerPrefsAppListener::NormalSave() {
    XPlayerPrefs::Save(world());
}

void XPlayerPrefsAppListener::Init() {
    XPlayerPrefs::Init(world());
}

} // namespace vesk
