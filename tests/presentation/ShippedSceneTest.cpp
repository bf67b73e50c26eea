#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vesk::testing {
namespace {

namespace fs = std::filesystem;

// Every method a scene file binds to a button, a conversation end or another event list.
void CollectMethods(const nlohmann::json& j, const std::string& file, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto m = j.find("method"); m != j.end() && m->is_string()) {
            out.push_back(file + ": " + m->get<std::string>());
        }
        for (const auto& [key, value] : j.items()) {
            CollectMethods(value, file, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) {
            CollectMethods(value, file, out);
        }
    }
}

// The developers' shortcuts (jump to an ending, open a menu or a view, play a tween) are callable
// by name for tests, but no button or event of the shipped scene may reach them.
TEST(ShippedScene, BindsNoneOfTheTestShortcuts) {
    const std::set<std::string> shortcuts = {"TestEnding", "ClickMenuTest", "TestView", "TestTween"};
    std::vector<std::string> bound;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VESK_DATA_DIR) / "scenes" / "Vesk")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::vector<std::string> methods;
        CollectMethods(nlohmann::json::parse(in), entry.path().filename().string(), methods);
        for (const std::string& m : methods) {
            if (shortcuts.count(m.substr(m.rfind(' ') + 1))) {
                bound.push_back(m);
            }
        }
        ++files;
    }
    EXPECT_GT(files, 10u);
    EXPECT_EQ(bound, std::vector<std::string>{});
}

} // namespace
} // namespace vesk::testing
