#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/image.h"
#include "engine/ui/ui_graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };

/// How a filled image is cut by its fill amount.
enum class FillMethod {
    Horizontal,  ///< from the left edge
    Vertical,    ///< from the bottom edge
};

/// A coloured rectangle, optionally showing a part of a sprite, optionally cut by a fill amount
/// (a progress bar).
class UiImage : public UiGraphic {
public:
    /// Empty: a plain colour.
    std::shared_ptr<const Image> sprite;
    /// The part of the sprite shown, 0..1 with v up.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The shown fraction of a filled image; read clamped to 0..1.
    float fillAmount = 1.0f;

    void AppendQuads(const PixelRect& rect, float scale, UiDrawList& list) override;
    /// The quad this image draws in `rect`, or none when a fill of zero leaves nothing.
    bool MakeQuad(const PixelRect& rect, UiQuad& quad) const;
};

}  // namespace Engine
