// The game in a browser page: what `riposte` does without arguments, with no command line. The
// content and the fonts are packed into the page's data file at the paths the desktop build
// reads. The world and the window live on the heap: the browser runs the frames after main()
// has handed control back to it, and reuses main()'s stack meanwhile.
#include "app/GameWindow.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "game/settings/GameSettings.hpp"

#include <emscripten.h>

#include <cstdio>

namespace {

// The trace handed to the page, one record per call of its Module.onTrace (set when the page's
// address asks for "?trace"; the browser test reads the fight from it).
class PageTrace : public engine::TraceSink {
public:
    void Write(std::string_view record) override {
        EM_ASM({ Module.onTrace(UTF8ToString($0, $1)); }, record.data(), record.size());
    }
};

}  // namespace

int main() {
    if (EM_ASM_INT({ return typeof Module.onTrace === 'function'; })) engine::Trace::SetSink(new PageTrace);
    auto* world = new engine::World(7);
    auto& assets = world->GetSubsystem<engine::Assets>();
    assets.SetContentRoot("/content");
    // The player's stored settings, before the first scene reads them.
    game::GameSettings::Of(*world).Load();
    // The first scene of the build leads on to the main menu.
    std::vector<engine::LoadError> errors;
    const bool loaded = engine::LoadProjectSettings(assets, "project.json", world->project, errors);
    const engine::SceneEntry* first = loaded ? world->project.SceneAt(0) : nullptr;
    if (!first || !world->GetSubsystem<engine::SceneManager>().LoadSceneNow(first->path, engine::LoadSceneMode::Single,
                                                                            errors)) {
        engine::Assets::LogErrors(errors);
        std::fprintf(stderr, "cannot open the game\n");
        return 1;
    }
    return (new app::GameWindow(*world))->Run();
}
