#pragma once

#include <functional>

namespace Engine {

/// The last step of a save, from the file system to where it lasts. On the desktop a replaced
/// file is on the disk already and nothing more happens. In the browser the data folder is a copy
/// in memory of the page's IndexedDB store: the application installs a writer that copies the
/// folder back, and every save asks for it.
class Storage {
public:
    using Writer = std::function<void()>;

    /// A file in the data folder has been replaced in full; runs the writer, if any.
    static void Changed();
    /// Installs the writer (empty: none) and returns the previous one.
    static Writer SetWriter(Writer writer);
};

}  // namespace Engine
