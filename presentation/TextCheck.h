#pragma once

#include "platform/scene/ContentError.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What a language-table row is for, told by its key's prefix ("label.bed" is a prompt label):
// how wide its text may be on screen and whether the game shows it at all.
struct TextRole {
    std::string_view prefix;
    std::string_view name;
    int maxWidth; // in half-width cells (see TextWidth)
    bool shown;
};

// The roles of the game's table; a key matching none of them has the widest role.
const std::vector<TextRole>& TextRoles();
const TextRole& RoleOfKey(std::string_view key);

// Width on screen in half-width cells: Hangul, kana, CJK ideographs and fullwidth forms take two.
int TextWidth(std::string_view utf8);

// A stand-in rather than a text: wholly in square brackets ("[row 8: button bed]").
bool IsPlaceholderText(std::string_view text);

// The language table (data/Language.csv) and the term table (data/Localization.json): every row
// the game reads in each of the seven languages, no placeholder, no empty text where its role
// shows it, no text wider than its role allows; every term in each language.
ContentErrors CheckTexts(const std::filesystem::path& dataDir);

// Every conversation line and speaker name of the database (data/dialogue/*.json) in each of the
// seven languages.
ContentErrors CheckDialogueTexts(const std::filesystem::path& dataDir);
// The same for some files of it ("prologue.json").
ContentErrors CheckDialogueTexts(const std::filesystem::path& dataDir, const std::vector<std::string>& files);

// The texts of the content by language, each as the game shows it on one line (its "@" breaks
// as spaces): the language table's rows, the terms, every conversation line and speaker name.
// It tells whether a text seen on screen in a run is one of that run's language.
class ShownTexts {
public:
    // Whatever cannot be read is reported in `errors`; the rest is kept.
    static ShownTexts Read(const std::filesystem::path& dataDir, ContentErrors& errors);

    void Add(std::string_view language, std::string_view text);

    // Empty when `text` may show in `language`: one of its texts (an objective with its count
    // " (n / m)" appended, or a long one cut short with "…", counts), or no words at all ("0 %", "X").
    // Otherwise why not: a placeholder, another language's text, or none of the content's.
    std::string Fault(std::string_view language, std::string_view text) const;

private:
    bool Has(std::string_view language, std::string_view text) const;

    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> byLanguage_;
};

} // namespace vesk
