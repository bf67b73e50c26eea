/*
 * Keeps a table of texts by term and language and looks them up in the current language. Load
 * checks the whole JSON table first and only then replaces the old one; until a Load succeeds
 * there is no current language and lookups find nothing. A language is held as an index into
 * languages_, and each term's row has one text per language in the same order, so the two must be
 * replaced together. SetLanguage moves the index and then tells the listeners.
 */
#include "platform/l10n/Localization.h"

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace vesk {

namespace {

// The message in Load spells this number out, so change both together.
constexpr size_t kMaxLanguages = 64;

// Folds only ASCII letters; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The getters return references, so the fallback has to outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace

bool Localization::Load(std::string_view json) {
    auto fail = [&](const std::string& why) {
        log_.Error("[Localization] term table not loaded: " + why);
        return false;
    };
    if (std::string over = CheckJsonLimits(json, kContentJsonLimits); !over.empty()) {
        return fail("refused: " + over);
    }
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("not a JSON object");
    }
    const auto langs = doc.find("languages");
    if (langs == doc.end() || !langs->is_array() || langs->empty() || langs->size() > kMaxLanguages) {
        return fail("\"languages\" must be a list of 1 to 64 entries");
    }
    std::vector<LanguageInfo> languages;
    for (const auto& entry : *langs) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("code") ||
            !entry["name"].is_string() || !entry["code"].is_string()) {
            return fail("a language needs a string \"name\" and \"code\"");
        }
        LanguageInfo info{entry["name"].get<std::string>(), entry["code"].get<std::string>()};
        if (info.name.empty() || info.code.empty()) {
            return fail("empty language name or code");
        }
        // Names are compared as Find compares them, so that a name picks one language; codes are
        // compared exactly.
        for (const auto& other : languages) {
            if (SameIgnoringCase(other.name, info.name) || other.code == info.code) {
                return fail("language listed twice: " + info.name);
            }
        }
        languages.push_back(std::move(info));
    }
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    if (const auto t = doc.find("terms"); t != doc.end()) {
        if (!t->is_object()) {
            return fail("\"terms\" must be an object");
        }
        for (const auto& [key, texts] : t->items()) {
            if (!texts.is_object()) {
                return fail("term " + key + " must map language codes to texts");
            }
            // With languages en and de, a term that has only a de text gets an empty first slot
            // and the text in the second; an empty slot counts as not translated.
            std::vector<std::string> row(languages.size());
            for (const auto& [code, text] : texts.items()) {
                size_t index = 0;
                while (index < languages.size() && languages[index].code != code) {
                    ++index;
                }
                if (index == languages.size()) {
                    return fail("term " + key + " names an unknown language code " + code);
                }
                if (!text.is_string()) {
                    return fail("term " + key + " has a text that is not a string");
                }
                row[index] = text.get<std::string>();
            }
            terms.emplace(key, std::move(row));
        }
    }
    // Taken by name before the tables are replaced, because the same language may sit at another
    // index in the new one. If it is gone the first language is used; the list is known not to be
    // empty. Listeners are not called from here.
    const std::string previous = current_ ? languages_[*current_].name : std::string();
    languages_ = std::move(languages);
    terms_ = std::move(terms);
    current_ = previous.empty() ? std::nullopt : Find(previous);
    if (!current_) {
        current_ = 0;
    }
    return true;
}

bool Localization::LoadFrom(const Resources& resources, std::string_view name) {
    const auto text = resources.LoadText(name);
    return text && Load(*text);
}

std::optional<size_t> Localization::Find(std::string_view name) const {
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (SameIgnoringCase(languages_[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

bool Localization::SetLanguage(std::string_view name) {
    const auto index = Find(name);
    if (!index) {
        log_.Warning("[Localization] unknown language " + std::string(name) + ", kept " + CurrentLanguage());
        return false;
    }
    if (current_ == index) {
        return true;
    }
    current_ = index;
    // Both are copies, so a listener may add or remove listeners or load another table during the
    // round. A listener removed in the round is still called this once, and one added waits for
    // the next change.
    const std::string language = languages_[*index].name;
    const auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot) {
        listener(language);
    }
    return true;
}

const std::string& Localization::CurrentLanguage() const {
    return current_ ? languages_[*current_].name : Empty();
}

const std::string& Localization::CurrentLanguageCode() const {
    return current_ ? languages_[*current_].code : Empty();
}

// An empty language means the current one. An empty text is reported like a missing one, which
// lets Translate fall back to the term itself.
std::optional<std::string> Localization::TryTranslate(std::string_view term,
                                                      std::string_view language) const {
    const auto index = language.empty() ? current_ : Find(language);
    const auto found = terms_.find(term);
    if (!index || found == terms_.end() || found->second[*index].empty()) {
        return std::nullopt;
    }
    return found->second[*index];
}

std::string Localization::Translate(std::string_view term) const {
    auto text = TryTranslate(term);
    return text ? std::move(*text) : std::string(term);
}

int Localization::AddLanguageChanged(Listener listener) {
    // The entry takes the number before the increment, so tokens keep rising and a removed one is
    // not given out again.
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Localization::RemoveLanguageChanged(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

} // namespace vesk
