/*
 * Supplies the type name and error message that Clone uses when it has no asset to copy.
 */
#include "toolkit/extensions/data_asset_extensions.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/platform/log.h"

namespace Veltro::Extensions {

std::string DataAssetExtensions::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name is still usable in the message.
    if (status != 0 || demangled == nullptr)
        return type.name();
    std::string name(demangled);
    // The demangler allocates its result with malloc, so it is released with free once copied.
    std::free(demangled);
    return name;
}

void DataAssetExtensions::LogMissing(const std::string& typeName) {
    std::string message(kMissingMessage);
    const std::string placeholder = "{0}";
    message.replace(message.find(placeholder), placeholder.size(), typeName);
    Engine::Log::Error(message);
}

}  // namespace Veltro::Extensions
