// Content from anywhere: an input is one content file, "path\n" then the file's text, which
// stands in for that file in a copy of the shipped content folder. The file goes through the
// content loader as the game meets it, and content that loads without an error is run (see
// LoadAndPlay), since content that loads must never abort the game. Finds crashes, hangs,
// leaks and undefined behaviour (ASan, UBSan); run by tools/fuzz.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPlayed = 30;  // half a second of fixed 1/60 s frames: every Awake, Start and the first steps

fs::path g_content;                            // the copy the inputs are written into
std::map<std::string, std::string> g_original;  // every content file's shipped text, by path

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void RemoveCopy() {
    std::error_code ec;
    fs::remove_all(g_content, ec);
}

// Loads the file at `path` the way the game meets it, in a world that starts as riposte's does
// (the project file first), and when it loads without an error runs what it makes for
// kFramesPlayed frames: a scene is placed, a template copied into an empty scene, and the project
// file opens the battle. An asset only loads: the components that use it come with the scenes and
// templates, whose own inputs run them.
void LoadAndPlay(const std::string& path) {
    engine::World world(1);
    engine::Assets& assets = world.GetSubsystem<engine::Assets>();
    assets.SetContentRoot(g_content);
    std::vector<engine::LoadError> errors;
    if (!engine::LoadProjectSettings(assets, "project.json", world.project, errors)) return;
    const nlohmann::json* json = assets.ReadJson(path, errors);
    if (!json) return;
    const nlohmann::json type = json->is_object() ? json->value("type", nlohmann::json()) : nlohmann::json();
    engine::LoadContext ctx(path, errors);
    ctx.world = &world;
    ctx.assets = &assets;
    if (type == "Scene" || path == "project.json") {
        const std::string scene = type == "Scene" ? path : "scenes/battle.json";
        if (!world.GetSubsystem<engine::SceneManager>().LoadSceneNow(scene, engine::LoadSceneMode::Single, errors)) return;
    } else if (type == "Template") {
        engine::GameObject* original = assets.LoadTemplate(path, ctx);
        if (!original || !errors.empty()) return;
        world.CreateScene("Fuzz");
        world.Instantiate(*original);
    } else {
        assets.LoadAsset(path, ctx);
        return;
    }
    for (int f = 0; f < kFramesPlayed; ++f) world.Tick(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = (fs::path(tmp && *tmp ? tmp : "/tmp") / "riposte-fuzz-content-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    g_content = dir;
    fs::copy(RIPOSTE_SOURCE_CONTENT, g_content, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(g_content))
        if (entry.is_regular_file()) g_original[fs::relative(entry.path(), g_content).generic_string()] = ReadText(entry.path());
    std::atexit(RemoveCopy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return -1;
    const std::string path(input.substr(0, newline));
    auto original = g_original.find(path);
    if (original == g_original.end()) return -1;  // only the shipped files are stood in for
    WriteText(g_content / path, input.substr(newline + 1));

    LoadAndPlay(path);
    WriteText(g_content / path, original->second);
    return 0;
}
