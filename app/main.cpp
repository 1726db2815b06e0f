#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/folders.h"
#include "app/gallery.h"
#include "app/options.h"
#include "app/start_paths.h"
#include "engine/platform/log_file.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The start-up makes and frees buffers of a few MiB (music rendered in float, then kept as
    // 16-bit until the device takes it). glibc raises its mmap threshold past the first such
    // free, so the later ones land in the heap and their pages stay with the process; a fixed
    // threshold keeps every large buffer mapped on its own and handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    try {
        const App::Options options =
            App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << App::UsageText();
            return App::kExitOk;
        }
        if (options.version) {
            std::cout << App::VersionText();
            return App::kExitOk;
        }
        App::CheckStartPaths(options);
        if (!options.gallery.empty())
            return App::RunGallery(options, options.gallery, std::cout);
        // Every entry of the run, information lines too, for a player's bug report.
        const std::unique_ptr<Engine::LogFile> logFile = App::OpenLogFile();
        return App::RunApplication(options, std::cout);
    } catch (const App::UsageError& error) {
        std::cerr << "munchfire: " << error.what() << "\nTry \"munchfire --help\".\n";
        return App::kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << "munchfire: " << error.what() << '\n';
        return App::kExitFailed;
    }
}
