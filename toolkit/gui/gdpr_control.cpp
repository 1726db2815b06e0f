/*
 * Takes the player's choice from this run's memory or else from the save file, and goes straight
 * to the game scene when it is set. Otherwise the toggle flips the choice and the OK button
 * records it. The confirmation lives in a static folder name, so it outlasts the component.
 */
#include "toolkit/gui/gdpr_control.h"

#include <exception>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "toolkit/keyed_saves/save_object.h"

namespace Veltro::GUI {

void GdprControl::OnCreate() {
    // A confirmation that could not be saved still holds for the rest of the run.
    accepted = ConfirmedThisRun();
    if (!accepted)
        LoadState();
    if (!accepted)
        return;
    World().LoadScene(kGameSceneIndex);
    parent->SetActive(false);
}

void GdprControl::ButtonAcceptPressed() {
    accepted = !accepted;
    onClick.Invoke();
    SetStatus();
}

void GdprControl::ButtonOkPressed() {
    if (!accepted)
        return;
    onClick.Invoke();
    // Recorded before the save is tried, so the confirmation holds for this run even when
    // SaveState throws.
    ConfirmedFolder() = Engine::Paths::PersistentDataPath();
    try {
        SaveState();
    } catch (const std::exception& error) {
        // The player has confirmed: a disk that refuses the file must not hold them here.
        Engine::Log::Error(std::string("GdprControl: the confirmation could not be saved (") +
                           error.what() + "); it holds until the game is closed");
    }
    parent->SetActive(false);
    World().LoadScene(kGameSceneIndex);
}

void GdprControl::SetStatus() {
    acceptImage->sprite = accepted ? acceptedSprite : notAcceptedSprite;
    okButton->interactable = accepted;
}

void GdprControl::SaveState() {
    SaveObject::Save(GdprSettings{accepted}, kSaveKey);
}

void GdprControl::LoadState() {
    accepted = SaveObject::Load<GdprSettings>(kSaveKey).accepted;
}

std::string& GdprControl::ConfirmedFolder() {
    static std::string folder;
    return folder;
}

bool GdprControl::ConfirmedThisRun() {
    // A different data folder needs its own confirmation. The empty test keeps an unconfirmed run
    // from matching when the path is empty as well.
    return !ConfirmedFolder().empty() && ConfirmedFolder() == Engine::Paths::PersistentDataPath();
}

}  // namespace Veltro::GUI
