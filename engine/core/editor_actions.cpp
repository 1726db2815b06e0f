/*
 * Runs the first action whose name matches exactly; a later one of the same name is not reached.
 */
#include "engine/core/editor_actions.h"

namespace Engine {

bool RunEditorAction(std::string_view name, std::initializer_list<EditorAction> actions) {
    for (const EditorAction& action : actions) {
        if (action.name == name) {
            action.run();
            return true;
        }
    }
    return false;
}

}  // namespace Engine
