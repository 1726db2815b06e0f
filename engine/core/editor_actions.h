#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

namespace Engine {

/// One action an asset or component offers in the editor: its name and what it does.
struct EditorAction {
    std::string_view name;
    std::function<void()> run;
};

/// Runs the action called `name` among `actions`. Returns false, having run nothing, when none
/// is called so.
bool RunEditorAction(std::string_view name, std::initializer_list<EditorAction> actions);

}  // namespace Engine
