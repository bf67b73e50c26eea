#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class FileSystem;
class Log;
class World;

// The file's content: four lists of key-value items, in this order.
struct SharedPreferencesSaveFileModel {
    template <typename T>
    struct Item {
        std::string Key;
        T Value{};
    };
    std::vector<Item<std::string>> StringData;
    std::vector<Item<int>> IntData;
    std::vector<Item<float>> FloatData;
    std::vector<Item<bool>> BoolData;

    std::string ToJson() const;
    // Nullopt (with the reason) for text that is not this shape.
    static std::optional<SharedPreferencesSaveFileModel> FromJson(std::string_view text,
                                                                  std::string* error = nullptr);
};

// The kit's key-value store "aak.dat": compact JSON, scrambled by XOR with the codeword of the
// kit's settings, replaced through "aak.dat~" (written owner-only, then renamed over the file).
// Without a file system or a usable codeword, and after any file-system error, it keeps working
// in memory only (logged) and leaves the file as it is. A file that does not unscramble to the
// model is moved aside to "aak.dat.bad" and the store starts empty.
class SharedPreferences {
public:
    static constexpr std::string_view SaveFileName = "aak.dat";
    static constexpr std::string_view TempFileName = "aak.dat~";
    static constexpr std::string_view BadFileName = "aak.dat.bad";

    SharedPreferences(Log& log, FileSystem* files, std::string codeword);
    // The World's store: the platform's data directory and the codeword of the kit's settings.
    static SharedPreferences& Of(World& world);

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);
    std::string GetString(const std::string& key, const std::string& def);
    int GetInt(const std::string& key, int def);
    float GetFloat(const std::string& key, float def);
    bool GetBool(const std::string& key, bool def);
    bool HasKey(const std::string& key);
    bool HasKeyForString(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteString(const std::string& key);
    std::vector<std::string> Keys();
    void DeleteAll();
    void Save();
    void OverwriteLocalSaveFile(const std::string& json);
    bool DoesSaveFileExist() const;
    bool DoesTempSaveFileExist() const;

    bool InMemoryOnly() const { return memoryOnly_; }

    // XOR of each UTF-16 code unit with the codeword's (i mod length)-th; the same call unscrambles.
    static std::string Scramble(std::string_view text, std::string_view codeword);

private:
    SharedPreferencesSaveFileModel& GetSaveFile();
    void WriteToSaveFile(const SharedPreferencesSaveFileModel& model);
    void FallBackToMemory(const std::string& why);

    Log& log_;
    FileSystem* files_;
    std::string codeword_;
    bool memoryOnly_ = false;
    std::optional<SharedPreferencesSaveFileModel> latestData_;
};

} // namespace vesk
