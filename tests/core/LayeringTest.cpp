// The game folders reach the system only through platform/, and platform/ knows nothing of the
// game. Read from the source tree, so the first file that breaks either rule fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(VESK_DATA_DIR).parent_path();

const char* const kGameFolders[] = {"core",     "presentation", "world",        "minigames",
                                    "chapters", "publisher",    "antiaddiction"};

// Headers that open files, sockets, threads, clocks or the process.
const char* const kSystemHeaders[] = {
    "fstream",  "iostream", "cstdio",      "stdio.h", "thread",   "chrono",   "ctime",
    "time.h",   "random",   "future",      "csignal", "signal.h", "unistd.h", "fcntl.h",
    "dirent.h", "netdb.h",  "curl/curl.h", "sys/",    "netinet/", "arpa/",
};

// Calls of the same kind that need no header of their own above.
const char* const kSystemCalls[] = {
    R"(\bstd::rand\b)",
    R"(\bsrand\s*\()",
    R"(\bfopen\s*\()",
    R"(\bpopen\s*\()",
    R"(\bstd::system\s*\()",
    R"(\bgetenv\s*\()",
    R"(\bsocket\s*\()",
    R"(\bstd::chrono\b)",
    R"(\bstd::thread\b)",
    R"(\bsleep_for\b)",
    R"(\brandom_device\b)",
    R"(\bdirectory_iterator\b)",
    R"(\bfilesystem::(exists|is_directory|is_regular_file|file_size|remove|rename|create_directory)\b)",
    R"(\bfs::(exists|is_directory|is_regular_file|file_size|remove|rename|create_directory)\b)",
};

// A cheap first look, so the patterns run only on lines that might match.
bool MaySystemCall(const std::string& line) {
    for (const char* word : {"rand", "open", "system", "getenv", "socket", "chrono", "thread", "sleep_for",
                             "random_device", "directory_iterator", "fs::", "filesystem::"}) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What the game folders may keep, and why.
struct Allowance {
    const char* file;
    const char* what;
};
const Allowance kAllowed[] = {
    // The framework's singletons guard against re-entrant creation by thread id, as its design says.
    {"publisher/framework/Singleton.h", "thread"},
    {"publisher/framework/Singleton.h", "std::thread"},
    {"publisher/framework/SingletonCreator.h", "thread"},
    {"publisher/framework/SingletonCreator.h", "std::thread"},
};

bool Allowed(const std::string& file, const std::string& what) {
    for (const auto& a : kAllowed) {
        if (file == a.file && what == a.what) {
            return true;
        }
    }
    return false;
}

std::vector<fs::path> SourcesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without comments and the insides of string and character literals, so a word in
// either is no call. By hand: a backtracking regex overflows its stack on long files.
std::string CodeOnly(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
            out += '\n';
        } else if (c == '/' && next == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            ++i;
        } else if (c == '"' || c == '\'') {
            out += c;
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> Includes(const std::string& text) {
    static const std::regex include(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, include)) {
            out.push_back(m[1]);
        }
    }
    return out;
}

TEST(Layering, GameFoldersCallNoSystemFunctionDirectly) {
    std::vector<std::regex> calls;
    for (const char* call : kSystemCalls) {
        calls.emplace_back(call);
    }
    size_t files = 0;
    std::vector<std::string> problems;
    for (const char* folder : kGameFolders) {
        for (const fs::path& file : SourcesUnder(kSourceRoot / folder)) {
            ++files;
            const std::string shown = file.lexically_relative(kSourceRoot).generic_string();
            const std::string text = Read(file);
            for (const std::string& header : Includes(text)) {
                for (const char* banned : kSystemHeaders) {
                    const std::string b = banned;
                    const bool hit = b.back() == '/' ? header.rfind(b, 0) == 0 : header == b;
                    if (hit && !Allowed(shown, header)) {
                        problems.push_back(shown + " includes <" + header + ">");
                    }
                }
            }
            std::istringstream code(CodeOnly(text));
            for (std::string line; std::getline(code, line);) {
                if (!MaySystemCall(line)) {
                    continue;
                }
                for (const std::regex& call : calls) {
                    std::smatch m;
                    if (std::regex_search(line, m, call) && !Allowed(shown, m.str())) {
                        problems.push_back(shown + " uses " + m.str());
                    }
                }
            }
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found under " << kSourceRoot;
    for (const auto& p : problems) {
        ADD_FAILURE() << p;
    }
}

TEST(Layering, PlatformIncludesNoGameHeader) {
    size_t files = 0;
    for (const fs::path& file : SourcesUnder(kSourceRoot / "platform")) {
        ++files;
        for (const std::string& header : Includes(Read(file))) {
            for (const char* folder : kGameFolders) {
                EXPECT_NE(header.rfind(std::string(folder) + "/", 0), 0u)
                    << file.lexically_relative(kSourceRoot).generic_string() << " includes " << header;
            }
            EXPECT_NE(header.rfind("app/", 0), 0u) << file << " includes " << header;
        }
    }
    EXPECT_GT(files, 50u);
}

// The scan itself: each rule catches what it is for and lets comments and texts be.
TEST(Layering, TheScanSeesCallsButNotCommentsOrTexts) {
    EXPECT_EQ(Includes("#include <fstream>\n#include \"core/X.h\"\n"),
              (std::vector<std::string>{"fstream", "core/X.h"}));
    const std::string code =
        CodeOnly("// std::rand()\nauto s = \"fopen(\"; /* getenv( */ int r = std::rand();");
    EXPECT_TRUE(std::regex_search(code, std::regex(kSystemCalls[0])));
    EXPECT_FALSE(std::regex_search(code, std::regex(kSystemCalls[2])));
    EXPECT_FALSE(std::regex_search(code, std::regex(kSystemCalls[5])));
}

} // namespace
