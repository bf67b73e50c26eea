#pragma once

#include "platform/scene/ContentError.h"

#include <filesystem>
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

// Every conversation line of the database (data/dialogue/*.json) in each of the seven languages.
ContentErrors CheckDialogueTexts(const std::filesystem::path& dataDir);
// The same for some files of it ("prologue.json").
ContentErrors CheckDialogueTexts(const std::filesystem::path& dataDir, const std::vector<std::string>& files);

} // namespace vesk
