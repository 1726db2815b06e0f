#include "toolkit/gui/gdpr_control.h"

#include "engine/core/world.h"
#include "toolkit/save/save_object.h"

namespace Veltro::GUI {

void GdprControl::OnCreate() {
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
    SaveState();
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

}  // namespace Veltro::GUI
