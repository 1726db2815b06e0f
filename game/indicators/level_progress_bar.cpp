#include "game/indicators/level_progress_bar.h"

#include <cstdint>
#include <string>

#include "engine/core/required.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/levels/level_settings.h"

namespace Game {

namespace {

constexpr std::int32_t kGroupSize = 4;

std::string LevelText(std::int64_t number) {
    // Level numbers wrap as 32-bit integers do.
    return "LVL" + std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(number)));
}

}  // namespace

void LevelProgressBar::OnStart() {
    LevelSettings& settings =
        Engine::Required(levelSettings, "LevelProgressBar", Object(), "levelSettings");
    // The load raises onLevel; the bar is updated once by hand and subscribes only afterwards.
    settings.Load();
    UpdateProgress();
    onLevel_ = settings.onLevel.AddListener(Engine::Ref<LevelProgressBar>(*this),
                                            [this] { UpdateProgress(); });
}

void LevelProgressBar::OnDestroyed() {
    onLevel_.Release();
}

void LevelProgressBar::UpdateProgress() {
    const std::int64_t level =
        Engine::Required(levelSettings, "LevelProgressBar", Object(), "levelSettings").level;
    image->fillAmount = static_cast<float>(level % kGroupSize + 1) * 0.25f;
    currentLevel->text = LevelText(level + 1);
    bossLevel->text = LevelText(level / kGroupSize * kGroupSize + kGroupSize);
}

}  // namespace Game
