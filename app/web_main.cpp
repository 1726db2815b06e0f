// The browser's entry point. A page may not block, so the frames run from the browser's frame
// callback; main() returns at once and the runtime stays alive. The page (web/index.html) has
// already loaded the data folder from IndexedDB before main() runs (web/module.js).
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/options.h"
#include "app/save_transfer.h"
#include "engine/platform/log.h"
#include "engine/platform/storage.h"
#include "engine/ui/ui_system.h"
#include "toolkit/save/save_files.h"

// The page's side (web/page.js and web/module.js).
EM_JS(void, munchfire_show_stop, (const char* why),
      { Module.munchfireStopped(UTF8ToString(why)); });
EM_JS(void, munchfire_store, (), { Module.munchfireStore(); });

namespace {

// Where the packed files and the IndexedDB-backed folder appear in the module's file system.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";
// Where the page puts the files of a save being imported (web/module.js).
constexpr const char* kImportFolder = "/import";
// A phone's screen of three pixels per point draws the 3D view at two: the difference is hard
// to see and costs more than twice the pixels; the interface keeps the full density.
constexpr float kMaxViewDensity = 2.0f;

// Lives as long as the page: the browser never returns from the last frame.
App::Session* session = nullptr;

void Stop(const std::string& why) {
    emscripten_cancel_main_loop();
    Engine::Log::Error(why);
    munchfire_show_stop(why.c_str());
}

void Frame() {
    try {
        if (!session->Frame()) {
            session->Finish();
            emscripten_cancel_main_loop();
        }
    } catch (const std::exception& error) {
        Stop(std::string("the game stopped: ") + error.what());
    }
}

}  // namespace

// Called by the page when it is hidden or shown again; the frame callback does not run while
// the page is hidden, so the pause (and the save it makes) cannot wait for the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void munchfire_hidden(int hidden) {
    if (!session)
        return;
    try {
        session->Hidden(hidden != 0);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("pausing failed: ") + error.what());
    }
}

// Called by the page with the screen's safe-area insets as fractions of the page (left, top,
// right, bottom): the interface is laid out inside them.
extern "C" EMSCRIPTEN_KEEPALIVE void munchfire_safe_area(float left, float top, float right,
                                                         float bottom) {
    Engine::UiSystem::SetSafeArea({left, top, right, bottom});
}

// Called by the page once it has put a chosen save's files in the import folder: 0 when they
// replaced the saves (the page then reloads to play them), else nothing was changed. The game
// running now must not save over the imported files before the reload.
extern "C" EMSCRIPTEN_KEEPALIVE int munchfire_import() {
    try {
        const std::string refusal = App::SaveTransfer::Import(kImportFolder, kDataFolder);
        if (!refusal.empty()) {
            Engine::Log::Info("the chosen save was not imported: " + refusal);
            return 1;
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("the chosen save could not be written: ") + error.what());
        return 1;
    }
    Veltro::SaveSystem::SaveFiles::DisableWrites("a save was imported; the page reloads with it");
    Engine::Log::Info("a save was imported");
    return 0;
}

// The page passes its address's query as arguments (`?bot&seed=3` is `--bot --seed 3`).
int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const App::UsageError& error) {
        Stop(std::string("the page's address asks for something the game cannot do: ") +
             error.what());
        return 2;
    }
    // The browser's console is a developer's view, never the player's: it keeps the info lines
    // (the page marks the first frame by one of them) unless the address asks for quiet.
    if (!options.quiet)
        options.verbose = true;
    // The files are where the page put them, whatever the address says.
    options.assetDir = kAssetFolder;
    options.dataDir = kDataFolder;
    if (!options.maxViewDensity)
        options.maxViewDensity = kMaxViewDensity;
    // Every save is copied back to IndexedDB; the page coalesces requests that come while a
    // copy is being written.
    Engine::Storage::SetWriter([] { munchfire_store(); });
    try {
        session = new App::Session(options, std::cout);
    } catch (const std::exception& error) {
        Stop(std::string("the game could not start: ") + error.what());
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
