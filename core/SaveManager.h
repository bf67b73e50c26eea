#pragma once

#include "platform/engine/Component.h"
#include "platform/save/SaveValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class SaveStore;

// The thin save layer over the key-value save file: every call passes straight to the store.
class SaveManager : public Component {
    VESK_COMPONENT(SaveManager, Component)
public:
    static SaveManager* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    // A value with its run-time type (the hint list).
    void SaveData(const std::string& title, const SaveValue& saveType);
    void SaveData(const std::string& title, const std::string& saveType) {
        SaveData(title, SaveValue{saveType});
    }
    void SaveData(const std::string& title, const char* saveType) {
        SaveData(title, SaveValue{std::string(saveType)});
    }
    void SaveData(const std::string& title, int saveType) { SaveData(title, SaveValue{saveType}); }
    void SaveData(const std::string& title, float saveType) { SaveData(title, SaveValue{saveType}); }
    void SaveData(const std::string& title, bool saveType) { SaveData(title, SaveValue{saveType}); }
    // The stored value when the key exists.
    std::optional<SaveValue> LoadData(std::string_view title) const;

    // The world's save file, for the game manager's own reads and writes.
    static SaveStore& Store(World& world);

private:
    static inline SaveManager* instance_ = nullptr;
};

} // namespace vesk
