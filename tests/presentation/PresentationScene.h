#pragma once

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "presentation/GameResources.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vesk::testing {

// A temporary folder shared by the worlds of one test (one per run of the game), removed after.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("vesk-presentation-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, std::string_view text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
};

// The music sources, by BGMType from `Normal` on.
inline const std::vector<std::string> kTrackNames = {
    "MainBGM",
    "GunBGM",
    "UnderWaterBGM",
    "ShipBGM",
    "OpeningBGM",
    "Part1BGM",
    "Part3BGM",
    "Part4BGM",
    "SearchroomBGM",
    "PrisonBGM",
    "KitchenBGM",
    "PoolBGM",
    "PartyBGM",
    "CliffBGM",
    "CreditBGM",
    "VillianCombatBGM",
    "residentialareaBGM",
    "InSchoolBGM",
    "EmergencyLadderBGM",
    "Hallway_1BGM",
    "MemoryRoom_BGM",
    "SewerBGM",
    "LightHouseBGM",
    "WheelHouseBGM",
    "CombatBGM",
    "LeaderRoomBGM",
    "FountainBGM",
    "FireBGM",
    "HiddenLamptown",
    "HiddenFarm",
};

inline bool IsTrack(std::string_view name) {
    for (const std::string& t : kTrackNames) {
        if (t == name) {
            return true;
        }
    }
    return false;
}

// The main scene's managers: the game manager (built first, so that its start loads the saved
// records before the others start), the UI hub, the sound manager with one source object per
// bound source (list fields get `perList` entries "<list>_<i>"), and the localization object.
// Effect clips last 2 s, music clips 100 s and loop.
struct PresentationScene {
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    SoundsManager* sounds = nullptr;
    languageController* lang = nullptr;
    std::map<std::string, AudioSource*, std::less<>> sources;
    std::map<std::string, std::vector<AudioSource*>, std::less<>> lists;

    explicit PresentationScene(World& w, size_t perList = 3) {
        AudioSystem& audio = w.Context<AudioSystem>();
        w.BeginBuild();
        gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
        ui = w.CreateObject("UI")->AddComponent<UIManager>();
        GameObject* root = w.CreateObject("SoundsManager");
        sounds = root->AddComponent<SoundsManager>();
        for (const FieldInfo* f : SoundsManager::StaticClass().AllFields()) {
            void* address = f->address(*sounds);
            if (f->type == typeid(Ref<AudioSource>)) {
                AudioSource* s = MakeSource(w, audio, root, f->name, IsTrack(f->name));
                *static_cast<Ref<AudioSource>*>(address) = s;
                sources[f->name] = s;
            } else if (f->type == typeid(std::vector<Ref<AudioSource>>)) {
                auto& list = *static_cast<std::vector<Ref<AudioSource>>*>(address);
                for (size_t i = 0; i < perList; ++i) {
                    AudioSource* s = MakeSource(w, audio, root, f->name + "_" + std::to_string(i), false);
                    list.emplace_back(s);
                    lists[f->name].push_back(s);
                }
            }
        }
        lang = w.CreateObject("Language")->AddComponent<languageController>();
        w.EndBuild();
    }

    AudioSource& Source(std::string_view name) const {
        auto it = sources.find(name);
        EXPECT_NE(it, sources.end()) << name;
        return *it->second;
    }

private:
    static AudioSource* MakeSource(World& w, AudioSystem& audio, GameObject* root, const std::string& name,
                                   bool music) {
        auto* s = w.CreateObject(name, root)->AddComponent<AudioSource>();
        s->clip = name;
        s->playOnAwake = false;
        audio.sounds().Add({name, music ? 100.f : 2.f, music});
        return s;
    }
};

// A World whose save file and data folder are set before anything uses them.
inline void PrepareWorld(World& w, const std::filesystem::path& saveDir,
                         const std::filesystem::path& dataRoot) {
    w.Context<StorageOptions>().dataDirectory = saveDir;
    w.Context<GameResources>().SetDataRoot(dataRoot);
}

} // namespace vesk::testing
