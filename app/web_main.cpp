// The browser's entry point. A page may not block, so the frames run from the browser's frame
// callback; main() returns at once and the runtime stays alive. The page (web/index.html) has
// already loaded the data folder from IndexedDB before main() runs (web/storage.js).
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/options.h"
#include "engine/platform/log.h"
#include "engine/platform/storage.h"

// The page's side (web/page.js and web/module.js).
EM_JS(void, munchfire_show_stop, (const char* why),
      { Module.munchfireStopped(UTF8ToString(why)); });
EM_JS(void, munchfire_store, (), { Module.munchfireStore(); });

namespace {

// Where the packed files and the IndexedDB-backed folder appear in the module's file system.
constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";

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
