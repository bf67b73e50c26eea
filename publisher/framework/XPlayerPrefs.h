#pragma once

#include "publisher/framework/SingletonMono.h"
#include "publisher/framework/XPlayerPrefsSaveModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

class World;

// The framework's own small typed store, "xplayerprefs.sav" beside the save file (in memory when
// the World keeps its stores in memory). Loaded once per World at first use; written only by Save.
class XPlayerPrefs {
public:
    XPlayerPrefs() = delete;
    static constexpr std::string_view SaveFileName = "xplayerprefs.sav";

    static std::string GetSaveDirectory(World& world);
    static std::string GetSavePath(World& world);
    static void Init(World& world);
    static void PreCheckSaveData(World& world);

    static bool TrySetInt(World& world, std::string_view key, int32_t value);
    static bool TrySetFloat(World& world, std::string_view key, float value);
    static bool TrySetBool(World& world, std::string_view key, bool value);
    static bool TrySetString(World& world, std::string_view key, std::string value);
    static bool TrySetVector2(World& world, std::string_view key, float x, float y);
    static bool TrySetVector3(World& world, std::string_view key, float x, float y, float z);
    static void SetInt(World& world, std::string_view key, int32_t value) { TrySetInt(world, key, value); }
    static void SetFloat(World& world, std::string_view key, float value) { TrySetFloat(world, key, value); }
    static void SetBool(World& world, std::string_view key, bool value) { TrySetBool(world, key, value); }
    static void SetString(World& world, std::string_view key, std::string value) {
        TrySetString(world, key, std::move(value));
    }
    static void SetVector2(World& world, std::string_view key, float x, float y) {
        TrySetVector2(world, key, x, y);
    }
    static void SetVector3(World& world, std::string_view key, float x, float y, float z) {
        TrySetVector3(world, key, x, y, z);
    }

    static int32_t GetInt(World& world, std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(World& world, std::string_view key, float defaultValue = 0);
    static std::string GetString(World& world, std::string_view key, std::string defaultValue = {});
    static std::pair<float, float> GetVector2(World& world, std::string_view key, float x = 0, float y = 0);
    static std::array<float, 3> GetVector3(World& world, std::string_view key, float x = 0, float y = 0,
                                           float z = 0);
    static bool HasKey(World& world, std::string_view key);
    static void DeleteKey(World& world, std::string_view key);
    static void DeleteAll(World& world);
    static void Save(World& world);

    // The loaded model (loads first when needed).
    static XPlayerPrefsSaveModel& Model(World& world);
    // The file's bytes while the World keeps its stores in memory (tests set damaged files here).
    static std::optional<std::vector<uint8_t>>& MemoryFile(World& world);
};

// Saves the prefs when the application quits, and when focus is lost while paused.
class XPlayerPrefsAppListener : public SingletonMono<XPlayerPrefsAppListener> {
    VESK_COMPONENT(XPlayerPrefsAppListener, SingletonMono<XPlayerPrefsAppListener>)
public:
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void NormalSave();
    void Init();
    void HookListener() {}

private:
    bool isPause = false;
    bool isFocus = true;
};

} // namespace vesk
