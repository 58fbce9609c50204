// The game in a browser page: what `riposte` does without arguments, with no command line. The
// content and the fonts are packed into the page's data file at the paths the desktop build
// reads. The window (and the worlds it owns) lives on the heap: the browser runs the frames after
// main() has handed control back to it, and reuses main()'s stack meanwhile.
#include "app/GameWindow.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"

#include <emscripten.h>

#include <cstdio>
#include <memory>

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
    // The player's stored settings before the first scene reads them; the first scene of the
    // build leads on to the main menu. Each battle opens in a world of its own, recorded into the
    // browser's stored files like the desktop game's.
    app::GameWindow::Setup setup;
    setup.opener.content = "/content";
    setup.opener.playerSettings = true;
    setup.opener.window = true;
    std::vector<engine::LoadError> errors;
    std::unique_ptr<engine::World> world = setup.opener.Make(7, errors);
    const engine::SceneEntry* first = world ? world->project.SceneAt(0) : nullptr;
    if (!first || !world->GetSubsystem<engine::SceneManager>().LoadSceneNow(first->path, engine::LoadSceneMode::Single, errors)) {
        engine::Assets::LogErrors(errors);
        std::fprintf(stderr, "cannot open the game\n");
        return 1;
    }
    return (new app::GameWindow(std::move(world), setup))->Run();
}
