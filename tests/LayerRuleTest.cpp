// The layer rule: engine/ includes nothing of game/ or app/, and each game module includes only
// the game modules docs/ARCHITECTURE.md allows it (its ```modules block).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two levels up from the fixtures folder. The macro must not end in a slash, as parent_path would
// then strip only the slash and stop one level short.
const fs::path kRoot = fs::path(RIPOSTE_TEST_FIXTURES).parent_path().parent_path();

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// module → the game modules it may include, from the architecture page.
std::map<std::string, std::set<std::string>> AllowedIncludes() {
    std::map<std::string, std::set<std::string>> allowed;
    std::istringstream doc(ReadFile(kRoot / "docs/ARCHITECTURE.md"));
    bool inBlock = false;
    for (std::string line; std::getline(doc, line);) {
        if (line == "```modules") inBlock = true;
        else if (inBlock && line == "```") break;
        else if (inBlock) {
            // A line "a: b c" gives a the set {b, c}. A module with nothing after its colon still
            // gets an entry with an empty set, so it counts as drawn but may include no other
            // module.
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::set<std::string>& deps = allowed[line.substr(0, colon)];
            std::istringstream rest(line.substr(colon + 1));
            for (std::string dep; rest >> dep;) deps.insert(dep);
        }
    }
    return allowed;
}

struct Include {
    fs::path file;
    std::string target;  // "game/combat/Data.hpp"
};

std::vector<Include> Includes(const fs::path& folder) {
    // Matches the quoted form only, so system headers in angle brackets are skipped; the capture
    // is the path between the quotes.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".hpp" && ext != ".cpp") continue;
        std::istringstream text(ReadFile(entry.path()));
        std::smatch m;
        for (std::string line; std::getline(text, line);)
            if (std::regex_search(line, m, include)) out.push_back({entry.path(), m[1]});
    }
    return out;
}

std::string ModuleOf(const std::string& path) {
    // "game/combat/Data.hpp" → "combat"
    const size_t start = path.find('/') + 1;
    // For "game/combat/Data.hpp" start is 5 and the next slash is at 11, so six characters are
    // taken. Without a second slash the length is huge and substr stops at the end: the file name
    // itself is the module.
    return path.substr(start, path.find('/', start) - start);
}

TEST(LayerRule, EngineIncludesNothingAbove) {
    for (const Include& i : Includes(kRoot / "engine"))
        EXPECT_FALSE(i.target.starts_with("game/") || i.target.starts_with("app/")) << i.file << " includes " << i.target;
}

TEST(LayerRule, GameModulesIncludeOnlyWhatTheArchitectureDraws) {
    const auto allowed = AllowedIncludes();
    // A page that is missing or has no block gives an empty map; stopping here avoids a failure
    // for every folder and include.
    ASSERT_FALSE(allowed.empty()) << "no ```modules block in docs/ARCHITECTURE.md";
    for (const auto& entry : fs::directory_iterator(kRoot / "game")) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path() << " is not drawn";
    }
    for (const Include& i : Includes(kRoot / "game")) {
        EXPECT_FALSE(i.target.starts_with("app/")) << i.file << " includes " << i.target;
        if (!i.target.starts_with("game/")) continue;
        // Made relative to the root so that the path begins with "game/", as ModuleOf expects, and
        // with forward slashes on every platform.
        const std::string from = ModuleOf(fs::relative(i.file, kRoot).generic_string());
        const std::string to = ModuleOf(i.target);
        if (from == to) continue;
        const auto it = allowed.find(from);
        // Only direct permission counts: if a may include b and b may include c, a still needs c
        // on its own line.
        EXPECT_TRUE(it != allowed.end() && it->second.count(to)) << i.file << " includes " << i.target << ", not drawn for " << from;
    }
}

}  // namespace
