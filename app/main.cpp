#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/gallery.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
        if (!options.gallery.empty())
            return App::RunGallery(options, options.gallery, std::cout);
        return App::RunApplication(options, std::cout);
    } catch (const App::UsageError& error) {
        std::cerr << "munchfire: " << error.what() << "\nTry \"munchfire --help\".\n";
        return App::kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << "munchfire: " << error.what() << '\n';
        return App::kExitFailed;
    }
}
