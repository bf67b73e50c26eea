// Reads a playthrough's trace and says which of the texts a player saw are not in the language
// of the run: every subtitle (and its speaker's name), choice, prompt and text on the game's
// canvas (captions, room names, alerts, quest rows) must be one of that language's texts in the
// content, and none a placeholder. A few parts are the same in every language by design.
//
//   vesk-lang-check DATA LANGUAGE TRACE
#include "presentation/TextCheck.h"

#include <array>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Parts the scene writes once for every language: the settings menu's own labels (each language
// named in itself), the saved notice, the popups' OK, the close buttons' X, the duct's letters.
constexpr std::array kFixedParts = {"Canvas/MenuPanel/Settings/", "Canvas/SaveUI/", "/OkButton/", "/Close/",
                                    "Canvas/VentCrawlGameUI/"};

struct Seen {
    int line;
    std::string kind;
    std::string text;
};

void Collect(const std::string& line, int number, std::vector<Seen>& out) {
    auto add = [&](const std::string& kind, std::string text) {
        out.push_back({number, kind, std::move(text)});
    };
    if (line.starts_with("subtitle ")) {
        const std::string rest = line.substr(9);
        const size_t colon = rest.find(": ");
        if (colon == std::string::npos) {
            add("subtitle", rest);
            return;
        }
        add("speaker", rest.substr(0, colon));
        add("subtitle", rest.substr(colon + 2));
    } else if (line.starts_with("responses ")) {
        static const std::regex choice(R"((?:^| )\d+\) )");
        const std::string rest = line.substr(10);
        std::vector<size_t> starts;
        std::vector<size_t> ends;
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), choice); it != std::sregex_iterator();
             ++it) {
            ends.push_back(static_cast<size_t>(it->position()));
            starts.push_back(static_cast<size_t>(it->position() + it->length()));
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            const size_t end = i + 1 < ends.size() ? ends[i + 1] : rest.size();
            add("choice", rest.substr(starts[i], end - starts[i]));
        }
    } else if (line.starts_with("prompt ")) {
        if (line != "prompt hidden") {
            add("prompt", line.substr(7));
        }
    } else if (line.starts_with("text Canvas/")) {
        const size_t mark = line.find(": \"");
        if (mark == std::string::npos || line.back() != '"') {
            return;
        }
        const std::string part = line.substr(5, mark - 5);
        for (const char* fixed : kFixedParts) {
            if (("/" + part + "/").find(fixed) != std::string::npos) {
                return;
            }
        }
        add(part, line.substr(mark + 3, line.size() - mark - 4));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vesk-lang-check DATA LANGUAGE TRACE\n";
        return 2;
    }
    const std::string language = argv[2];
    vesk::ContentErrors errors;
    const vesk::ShownTexts texts = vesk::ShownTexts::Read(argv[1], errors);
    for (const auto& e : errors) {
        std::cerr << "vesk-lang-check: " << e.ToString() << "\n";
    }
    if (!errors.empty()) {
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
        std::cerr << "vesk-lang-check: cannot read " << argv[3] << "\n";
        return 2;
    }
    std::vector<Seen> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Collect(line, number, seen);
    }
    int faults = 0;
    int subtitles = 0;
    int prompts = 0;
    int panelTexts = 0;
    for (const Seen& s : seen) {
        subtitles += s.kind == "subtitle";
        prompts += s.kind == "prompt";
        panelTexts += s.kind.starts_with("Canvas/");
        if (const std::string fault = texts.Fault(language, s.text); !fault.empty()) {
            std::cout << "line " << s.line << ": " << s.kind << " \"" << s.text << "\": " << fault << "\n";
            ++faults;
        }
    }
    // A run that showed nothing would pass for any language.
    if (subtitles == 0 || prompts == 0 || panelTexts == 0) {
        std::cout << "the trace shows too little to judge: " << subtitles << " subtitles, " << prompts
                  << " prompts, " << panelTexts << " panel texts\n";
        return 1;
    }
    std::cout << faults << " of " << seen.size() << " texts seen are not " << language << "\n";
    return faults == 0 ? 0 : 1;
}
