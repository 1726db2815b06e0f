#pragma once

#include "app/scenes/content.h"

namespace Engine {
class Scene;
}

namespace App {

/// Gives every button of `scene` built so far a sound on its press: a panel's opening or closing
/// notes, the call of FIGHT!, or else the soft click, by the button's name. The shop's buttons are
/// left alone: a purchase answers with its own sound, bought or refused.
void AddButtonSounds(Engine::Scene& scene, const Content& content);

}  // namespace App
