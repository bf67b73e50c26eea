#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

class Log;
class Resources;

struct LanguageInfo {
    std::string name; // "Korean", "Chinese (Simplified)"
    std::string code; // "ko", "cn"
};

// The localization package: a language switch by name and tables of terms, each term holding
// one text per language. The table is JSON:
//   {"languages": [{"name": "Korean", "code": "ko"}, ...],
//    "terms": {"SkyTown": {"ko": "...", "en": "..."}, ...}}
// Language names match ignoring ASCII case ("korean" picks "Korean"). A term without text in the
// current language, or unknown altogether, translates to its own key so the gap shows on screen;
// TryTranslate tells the cases apart. An empty text counts as no text.
class Localization {
public:
    using Listener = std::function<void(const std::string& language)>;

    explicit Localization(Log& log) : log_(log) {}

    // Replaces the table. Bad input is logged and leaves the previous table in place. The current
    // language stays when the new table has it, else becomes the table's first.
    bool Load(std::string_view json);
    // Loads the text asset `name` (see Resources::LoadText).
    bool LoadFrom(const Resources& resources, std::string_view name = "Localization");

    const std::vector<LanguageInfo>& Languages() const { return languages_; }
    bool HasLanguage(std::string_view name) const { return Find(name).has_value(); }

    // False (logged, nothing changes) for a language the table does not have. Listeners hear of
    // the switch only when the language really changes.
    bool SetLanguage(std::string_view name);
    // Name and code of the current language; empty before a table is loaded.
    const std::string& CurrentLanguage() const;
    const std::string& CurrentLanguageCode() const;

    std::string Translate(std::string_view term) const;
    // The text of `term` in `language` (the current one when empty).
    std::optional<std::string> TryTranslate(std::string_view term, std::string_view language = {}) const;
    bool HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }
    size_t TermCount() const { return terms_.size(); }

    // Returns a token for RemoveLanguageChanged.
    int AddLanguageChanged(Listener listener);
    void RemoveLanguageChanged(int token);

private:
    std::optional<size_t> Find(std::string_view name) const;

    Log& log_;
    std::vector<LanguageInfo> languages_;
    // Term -> text per language index (empty: none).
    std::map<std::string, std::vector<std::string>, std::less<>> terms_;
    std::optional<size_t> current_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextToken_ = 1;
};

} // namespace vesk
