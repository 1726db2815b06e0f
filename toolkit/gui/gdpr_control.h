#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "toolkit/save/nrbf/record_traits.h"

namespace Veltro::GUI {

/// The data-privacy dialog shown before the game scene: a toggle the player taps to accept and
/// an OK button usable only while accepted. Confirming saves the choice under "GDPR" and loads
/// the game scene (build index 1); a player who confirmed once skips the dialog at creation.
class GdprControl : public Engine::Component {
public:
    /// The saved choice.
    struct GdprSettings {
        bool accepted = false;

        static constexpr std::string_view kNrbfTypeName = "Veltro.GUI.GdprControl+GdprSettings";
        static constexpr auto NrbfMembers() {
            return std::make_tuple(SaveSystem::Nrbf::Field("accepted", &GdprSettings::accepted));
        }
    };

    static constexpr const char* kSaveKey = "GDPR";
    static constexpr int kGameSceneIndex = 1;

    std::shared_ptr<const Engine::Image> notAcceptedSprite;
    std::shared_ptr<const Engine::Image> acceptedSprite;
    /// The toggle's image.
    Engine::Ref<Engine::UiImage> acceptImage;
    /// The confirm button; usable only while accepted.
    Engine::Ref<Engine::Button> okButton;
    /// Raised on every toggle and on a successful confirmation.
    Engine::Event onClick;
    /// The dialog's root, hidden when the dialog is done.
    Engine::Ref<Engine::SceneObject> parent;
    /// The current choice.
    bool accepted = false;

    /// True once the player has confirmed in this run for the current data folder, whether or
    /// not the choice could be saved; a dialog made later in the run starts from it.
    static bool ConfirmedThisRun();

    /// For the toggle's button: flips the choice, raises onClick, then shows it.
    void ButtonAcceptPressed();
    /// For the confirm button: while accepted, raises onClick, saves, hides the dialog and loads
    /// the game scene; otherwise nothing. A save that fails is logged and the game scene loads
    /// all the same, the choice kept for the rest of the run.
    void ButtonOkPressed();

    /// Reads the saved choice and, when it is set, goes straight on to the game scene. A damaged
    /// file ends this step with its error and leaves the dialog shown, not accepted.
    void OnCreate() override;

private:
    static std::string& ConfirmedFolder();
    void SetStatus();
    void SaveState();
    void LoadState();
};

}  // namespace Veltro::GUI
