/*
 * Checks the game's texts in two ways. CheckTexts and the two CheckDialogueTexts go through the
 * language table, the term file and the dialogue files and report texts that are missing, empty or
 * placeholders, and for table cells also those too wide for their role. ShownTexts::Read gathers
 * the same sources into a set of one-line texts per language, which Fault then uses to judge
 * whether a text seen on screen belongs to the content. Problems are collected as ContentErrors,
 * so a bad file does not keep the others from being checked. Read has to come before Has or Fault,
 * since an empty set knows no text.
 */
#include "presentation/TextCheck.h"

#include "platform/fs/HostFiles.h"
#include "platform/scene/ContentLoader.h"
#include "presentation/csvReader.h"
#include "presentation/languageController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

namespace vesk {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTableFile = "Language.csv";
constexpr std::string_view kTermsFile = "Localization.json";

// Leaves the third member of the error empty. Callers pass {} for the object and field when the
// problem concerns a whole file.
ContentError Error(std::string file, std::string object, std::string field, std::string message) {
    return ContentError{std::move(file), std::move(object), {}, std::move(field), std::move(message)};
}

// Decodes one UTF-8 sequence at `i`; a broken byte counts as one narrow character.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // Plain char may be signed, in which case a byte like 0xEA would be negative and fail the
    // comparisons below.
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xEA lies between 0xE0 and 0xF0, so two more
    // belong to it. ASCII gives 0.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // Also taken when the sequence would run past the end of the text. The index still moves by
    // one, so the loops of the callers, which have no increment of their own, come to an end.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b;
    }
    // The shift drops the length bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one,
    // two or three following bytes. For EA B0 80 this gives 0xA, then 0x2B0, then 0xAC00, the
    // first Hangul syllable.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += extra + 1;
    return c;
}

// True for the East Asian blocks that take two cells. The fullwidth range stops at 0xFF60 because
// the halfwidth forms begin right after it and count as one cell.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// A letter of a script the game writes in: words rather than digits, signs and arrows.
bool IsLetter(char32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // accented Latin letters and are no letters themselves.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF);
}

// Stops at the first letter, and an empty text has none. Fault uses this to let pure numbers and
// symbols through.
bool HasLetter(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        if (IsLetter(NextCodePoint(utf8, i))) {
            return true;
        }
    }
    return false;
}

// As the screen shows a text on one line: line-break markers and breaks become spaces.
std::string OneLine(std::string_view text) {
    // The three UTF-8 bytes of U+FF20, the fullwidth at sign, which marks a line break just as the
    // ASCII one does.
    static const std::string kFullwidthAt = "\xEF\xBC\xA0";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Near the end substr returns fewer than three bytes, which simply compare unequal, so no
        // separate length check is needed.
        if (text.substr(i, kFullwidthAt.size()) == kFullwidthAt) {
            out.push_back(' ');
            // Skips two of the three bytes; the loop's own increment takes the third.
            i += kFullwidthAt.size() - 1;
        } else if (text[i] == '@' || text[i] == '\n' || text[i] == '\t') {
            out.push_back(' ');
        } else if (text[i] != '\r') {
            // A carriage return is dropped, not replaced, so a Windows line break yields one
            // space. Runs are not merged: two markers in a row give two spaces.
            out.push_back(text[i]);
        }
    }
    return out;
}

// A false result comes with exactly one error already added, so callers just return or go on to
// the next file.
bool ReadJson(const fs::path& path, const std::string& name, nlohmann::json& doc, ContentErrors& errors) {
    std::string text;
    std::string error;
    if (!ReadContentFile(path, text, error)) {
        errors.push_back(Error(name, {}, {}, error));
        return false;
    }
    // The false argument turns exceptions off, so malformed input comes back as a discarded value,
    // tested on the next line.
    doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(Error(name, {}, {}, "not a JSON object"));
        return false;
    }
    return true;
}

// One text in each of the seven languages: what is missing, empty or a stand-in.
void CheckLocalized(const nlohmann::json& text, const std::string& file, const std::string& object,
                    ContentErrors& errors) {
    // Walks the languages the game knows, not the keys of the object, so a missing language is
    // noticed and an unknown key is ignored. The branches exclude one another, giving at most one
    // error per language.
    for (const auto& language : languageController::kLanguages) {
        const std::string code(language.code);
        // Anything that is not an object gets the end iterator and is then reported as missing in
        // every language; the next test runs first so that the iterator is not dereferenced.
        const auto it = text.is_object() ? text.find(code) : text.end();
        if (!text.is_object() || it == text.end() || !it->is_string()) {
            errors.push_back(Error(file, object, code, "no text in this language"));
        } else if (it->get_ref<const std::string&>().empty()) {
            errors.push_back(Error(file, object, code, "the text is empty"));
        } else if (IsPlaceholderText(it->get_ref<const std::string&>())) {
            errors.push_back(
                Error(file, object, code, "placeholder text \"" + it->get<std::string>() + "\""));
        }
    }
}

// Unlike the JSON files, the table knows what its texts are for: the prefix of a row's key selects
// a TextRole, which decides whether the text may be empty and how wide it may be.
void CheckTable(const fs::path& dataDir, ContentErrors& errors) {
    const std::string file(kTableFile);
    std::string text;
    std::string error;
    if (!ReadContentFile(dataDir / kTableFile, text, error)) {
        errors.push_back(Error(file, {}, {}, error));
        return;
    }
    const std::vector<csvReader::Record> records = csvReader::Parse(text, &error);
    if (!error.empty()) {
        errors.push_back(Error(file, {}, {}, "the table " + error));
        return;
    }
    // kLastRow is an index, hence the added one to get a count.
    const size_t rows = languageController::kLastRow + 1;
    if (records.size() < rows) {
        errors.push_back(
            Error(file, {}, {},
                  "has " + std::to_string(records.size()) + " rows; the game reads " + std::to_string(rows)));
    }
    // A short table has been reported above, but the rows it does have are still checked. Rows
    // after kLastRow are left alone.
    for (size_t row = 0; row < std::min(rows, records.size()); ++row) {
        const csvReader::Record& record = records[row];
        std::string key;
        // A row without a key keeps the empty string, which matches no prefix and so gets the
        // widest role, with a limit of 400 cells.
        if (const auto k = record.find("key"); k != record.end()) {
            key = csvReader::ToText(k->second);
        }
        const TextRole& role = RoleOfKey(key);
        const std::string object = "row " + std::to_string(row) + (key.empty() ? "" : " (" + key + ")");
        for (const auto& language : languageController::kLanguages) {
            const std::string code(language.code);
            const auto cell = record.find(code);
            if (cell == record.end()) {
                errors.push_back(Error(file, object, code, "no text in this language"));
                continue;
            }
            const std::string value = csvReader::ToText(cell->second);
            // The order gives each cell at most one error. An empty cell passes if its role is not
            // shown, as with the "unused." rows, because its width of 0 is within the limit.
            if (IsPlaceholderText(value)) {
                errors.push_back(Error(file, object, code, "placeholder text \"" + value + "\""));
            } else if (role.shown && value.empty()) {
                errors.push_back(Error(file, object, code,
                                       "the text is empty, and a " + std::string(role.name) + " is shown"));
            } else if (TextWidth(value) > role.maxWidth) {
                // A button label may take 14 cells: seven ideographs make 14 and pass, eight make
                // 16 and end up here.
                errors.push_back(Error(file, object, code,
                                       "\"" + value + "\" is " + std::to_string(TextWidth(value)) +
                                           " cells wide; a " + std::string(role.name) + " takes at most " +
                                           std::to_string(role.maxWidth)));
            }
        }
    }
}

void CheckTerms(const fs::path& dataDir, ContentErrors& errors) {
    const std::string file(kTermsFile);
    nlohmann::json doc;
    if (!ReadJson(dataDir / kTermsFile, file, doc, errors)) {
        return;
    }
    const auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        errors.push_back(Error(file, {}, "terms", "no term table"));
        return;
    }
    for (const auto& [name, text] : terms->items()) {
        CheckLocalized(text, file, "term " + name, errors);
    }
}

// Takes the path for opening the file and a separate name, relative to the data folder, for the
// error messages.
void CheckConversationFile(const fs::path& path, const std::string& name, ContentErrors& errors) {
    nlohmann::json doc;
    if (!ReadJson(path, name, doc, errors)) {
        return;
    }
    // A speaker's name shows above each of its lines; without one the actor's bare name would.
    if (const auto actors = doc.find("actors"); actors != doc.end() && actors->is_array()) {
        for (const auto& actor : *actors) {
            if (!actor.is_object()) {
                continue;
            }
            const std::string where = "actor " + actor.value("name", std::string("?"));
            const auto shown = actor.find("displayName");
            // A display name that is absent altogether gives one error, not one for each language.
            if (shown == actor.end()) {
                errors.push_back(
                    Error(name, where, "displayName", "no display name; the bare name would show"));
            } else {
                CheckLocalized(*shown, name, where, errors);
            }
        }
    }
    const auto conversations = doc.find("conversations");
    if (conversations == doc.end() || !conversations->is_array()) {
        return; // the quests and variables files hold no lines
    }
    for (const auto& conversation : *conversations) {
        if (!conversation.is_object()) {
            continue;
        }
        const std::string title = conversation.value("title", std::string("?"));
        const auto entries = conversation.find("entries");
        if (entries == conversation.end() || !entries->is_array()) {
            continue;
        }
        for (const auto& entry : *entries) {
            // An entry with no text field is skipped without an error; one whose text is present
            // but incomplete is reported.
            if (!entry.is_object() || !entry.contains("text")) {
                continue;
            }
            const auto id = entry.find("id");
            // Names the line as title and entry id, such as "Intro/3", with a question mark in
            // place of an id that is missing or not an integer.
            const std::string where =
                title + "/" +
                (id != entry.end() && id->is_number_integer() ? std::to_string(id->get<int>()) : "?");
            CheckLocalized(entry["text"], name, where, errors);
        }
    }
}

} // namespace

// Each row holds prefix, role name, greatest width in cells and whether the text is shown. The dot
// ending every prefix keeps "quest." from matching a "questinfo." key, so no prefix begins another
// and the order of rows does not matter. Keep the dot when adding one.
const std::vector<TextRole>& TextRoles() {
    // Widths: a prompt button holds about a dozen Latin letters or six ideographs; names sit on
    // one line of the HUD or the bag; captions, objectives and titles on one line of a panel.
    static const std::vector<TextRole> roles = {
        {"card.", "memory card caption", 200, true},
        {"label.", "button label", 14, true},
        {"talk.", "button label", 14, true},
        {"quest.", "quest title", 36, true},
        {"room.", "room name", 28, true},
        {"unused.", "row the game does not read", 400, false},
        {"objective.", "objective line", 60, true},
        {"alert.", "alert", 120, true},
        {"questinfo.", "quest description", 200, true},
        {"wheelA.", "speech bubble", 90, true},
        {"wheelB.", "speech bubble", 90, true},
        {"caption.", "scene caption", 60, true},
        {"item.", "item name", 28, true},
        {"iteminfo.", "item description", 160, true},
        {"farmer.", "speech bubble", 90, true},
        {"gun.", "speech bubble", 90, true},
        {"fire.", "speech bubble", 90, true},
        {"firerandom.", "speech bubble", 90, true},
        {"chapter.", "chapter title", 40, true},
        {"colleague.", "speech bubble", 90, true},
        {"villain.", "speech bubble", 90, true},
        {"cliff.", "speech bubble", 90, true},
        {"drunk.", "speech bubble", 90, true},
        {"police.", "speech bubble", 90, true},
        {"ambient.", "speech bubble", 90, true},
        {"ending.", "ending title", 40, true},
        {"endingstory.", "ending story", 400, true},
        {"sick.", "speech bubble", 90, true},
    };
    return roles;
}

// Falls back to a generous role when no prefix fits: up to 400 cells, but still not empty. Both
// the table and the fallback are static, so the returned reference stays valid.
const TextRole& RoleOfKey(std::string_view key) {
    static const TextRole widest{"", "text", 400, true};
    for (const TextRole& role : TextRoles()) {
        if (key.starts_with(role.prefix)) {
            return role;
        }
    }
    return widest;
}

// Adds up the cells of the whole text, not of its longest line: two Latin letters, a break marker
// and one ideograph give 2 + 0 + 2 = 4.
int TextWidth(std::string_view utf8) {
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        // Has to come before IsWide, which would count the fullwidth marker as two cells. The
        // index has already moved on, so continue cannot stall the loop.
        if (c == '@' || c == 0xFF20) {
            continue; // a line break
        }
        width += IsWide(c) ? 2 : 1;
    }
    return width;
}

// The length test keeps a lone bracket from passing as both ends and protects front and back from
// an empty text. "[]" counts as a placeholder.
bool IsPlaceholderText(std::string_view text) {
    return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

ContentErrors CheckTexts(const fs::path& dataDir) {
    ContentErrors errors;
    CheckTable(dataDir, errors);
    CheckTerms(dataDir, errors);
    return errors;
}

// Lists the folder, keeps the .json names and hands them to the overload below. A failed listing
// is reported first, and whatever names were gathered are still checked.
ContentErrors CheckDialogueTexts(const fs::path& dataDir) {
    std::vector<std::string> all;
    const bool listed = ListRegularFiles(dataDir / "dialogue", false, all);
    std::vector<std::string> files;
    for (const std::string& file : all) {
        if (file.ends_with(".json")) {
            files.push_back(file);
        }
    }
    ContentErrors errors;
    if (!listed) {
        errors.push_back(Error("dialogue", {}, {}, "the folder could not be listed"));
    }
    ContentErrors more = CheckDialogueTexts(dataDir, files);
    errors.insert(errors.end(), more.begin(), more.end());
    return errors;
}

ContentErrors CheckDialogueTexts(const fs::path& dataDir, const std::vector<std::string>& files) {
    ContentErrors errors;
    for (const std::string& file : files) {
        CheckConversationFile(dataDir / "dialogue" / file, "dialogue/" + file, errors);
    }
    return errors;
}

// Collects without judging: empty texts are skipped by Add, and placeholders go in like the rest.
// A source that cannot be read adds an error and the others are still loaded, so the result may be
// partial when errors were added.
ShownTexts ShownTexts::Read(const fs::path& dataDir, ContentErrors& errors) {
    ShownTexts texts;
    std::string table;
    std::string error;
    if (!ReadContentFile(dataDir / kTableFile, table, error)) {
        errors.push_back(Error(std::string(kTableFile), {}, {}, error));
    } else {
        // Takes every row that Parse returns, including those after kLastRow, and looks at the
        // parse error afterwards. CheckTable, by contrast, gives up on such a table.
        for (const csvReader::Record& record : csvReader::Parse(table, &error)) {
            for (const auto& language : languageController::kLanguages) {
                if (const auto cell = record.find(std::string(language.code)); cell != record.end()) {
                    texts.Add(language.code, csvReader::ToText(cell->second));
                }
            }
        }
        if (!error.empty()) {
            errors.push_back(Error(std::string(kTableFile), {}, {}, "the table " + error));
        }
    }
    // Accepts whichever language codes the object carries and passes over values that are not
    // strings; reporting those is left to CheckLocalized.
    auto addLocalized = [&texts](const nlohmann::json& text) {
        if (!text.is_object()) {
            return;
        }
        for (const auto& [code, value] : text.items()) {
            if (value.is_string()) {
                texts.Add(code, value.get_ref<const std::string&>());
            }
        }
    };
    nlohmann::json terms;
    if (ReadJson(dataDir / kTermsFile, std::string(kTermsFile), terms, errors)) {
        if (const auto t = terms.find("terms"); t != terms.end() && t->is_object()) {
            for (const auto& [name, text] : t->items()) {
                addLocalized(text);
            }
        }
    }
    std::vector<std::string> files;
    if (!ListRegularFiles(dataDir / "dialogue", false, files)) {
        errors.push_back(Error("dialogue", {}, {}, "the folder could not be listed"));
    }
    for (const std::string& file : files) {
        nlohmann::json doc;
        // The name test comes first, so files of other kinds are neither opened nor reported.
        if (!file.ends_with(".json") ||
            !ReadJson(dataDir / "dialogue" / file, "dialogue/" + file, doc, errors)) {
            continue;
        }
        // A file without this key yields an empty array and the loop does nothing, which suits
        // files that hold no actors or lines.
        for (const auto& actor : doc.value("actors", nlohmann::json::array())) {
            if (actor.is_object() && actor.contains("displayName")) {
                addLocalized(actor["displayName"]);
            }
        }
        for (const auto& conversation : doc.value("conversations", nlohmann::json::array())) {
            if (!conversation.is_object()) {
                continue;
            }
            for (const auto& entry : conversation.value("entries", nlohmann::json::array())) {
                if (entry.is_object() && entry.contains("text")) {
                    addLocalized(entry["text"]);
                }
            }
        }
    }
    return texts;
}

// Stores the one-line form, so "a@b" is kept as "a b".
void ShownTexts::Add(std::string_view language, std::string_view text) {
    if (!text.empty()) {
        byLanguage_[std::string(language)].insert(OneLine(text));
    }
}

// Compares the text exactly as given against the stored one-line forms, so a caller must pass it
// with line breaks already turned into spaces. A language that was never added gives false.
bool ShownTexts::Has(std::string_view language, std::string_view text) const {
    const auto texts = byLanguage_.find(language);
    return texts != byLanguage_.end() && texts->second.contains(text);
}

// An empty result means the text is fine; otherwise it is a phrase describing the problem. The
// tests go from exact matches to looser ones, and the other languages are searched last, just to
// word the message.
std::string ShownTexts::Fault(std::string_view language, std::string_view text) const {
    if (!HasLetter(text)) {
        return {};
    }
    // Must precede the lookup: Read stores placeholders found in the content too, so Has would
    // accept them.
    if (IsPlaceholderText(text)) {
        return "a placeholder";
    }
    if (Has(language, text)) {
        return {};
    }
    // An objective line with its progress count.
    static const std::regex counted(R"((.*) \(\d+ / \d+\))");
    std::match_results<std::string_view::const_iterator> m;
    std::string_view base = text;
    if (std::regex_match(text.begin(), text.end(), m, counted)) {
        // Points into the caller's text without copying. The group cannot be empty here: HasLetter
        // found a letter, and the count part holds none, so dereferencing its start is valid.
        base = std::string_view(&*m[1].first, static_cast<size_t>(m[1].length()));
        if (Has(language, base)) {
            return {};
        }
    }
    // A long text cut short for a one-line view: any longer text it begins.
    constexpr std::string_view kEllipsis = "…";
    // Measured in bytes, not characters, with the ellipsis included: 50 Hangul syllables already
    // take 150. Shorter texts get no prefix match and have to be found whole.
    constexpr size_t kLongText = 150;
    if (text.ends_with(kEllipsis) && text.size() > kLongText) {
        const std::string_view head = text.substr(0, text.size() - kEllipsis.size());
        if (const auto texts = byLanguage_.find(language); texts != byLanguage_.end()) {
            // In a sorted set the texts beginning with head follow directly from the first one not
            // less than it, so looking at that single entry settles the question.
            const auto it = texts->second.lower_bound(head);
            if (it != texts->second.end() && it->starts_with(head)) {
                return {};
            }
        }
    }
    std::string others;
    for (const auto& [code, texts] : byLanguage_) {
        // Tries base as well, so a counted objective line in the wrong language is recognised too.
        // Without a count base equals text.
        if (code != language && (texts.contains(text) || texts.contains(base))) {
            others += (others.empty() ? "" : ", ") + code;
        }
    }
    if (!others.empty()) {
        return "a text of " + others + ", not of " + std::string(language);
    }
    return "none of the content's texts in " + std::string(language);
}

} // namespace vesk
