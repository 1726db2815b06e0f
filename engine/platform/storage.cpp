/*
 * Keeps one process-wide writer, empty at first, which Changed runs directly, so the caller waits
 * until it has finished.
 */
#include "engine/platform/storage.h"

#include <utility>

namespace Engine {

namespace {

Storage::Writer& InstalledWriter() {
    static Storage::Writer writer;
    return writer;
}

}  // namespace

void Storage::Changed() {
    if (InstalledWriter())
        InstalledWriter()();
}

Storage::Writer Storage::SetWriter(Writer writer) {
    return std::exchange(InstalledWriter(), std::move(writer));
}

}  // namespace Engine
