#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace Engine {

/// How a material is shaded: lit by the directional light and the ambient colour, its colour as
/// it is, or (GradientBarUnlit) unlit in bands of world height: "_OverTopColor" above the float
/// "_Top", "_BelowBottomColor" below "_Bottom" and a blend from "_GradientBottomColor" to
/// "_GradientTopColor" between them (heights 0 and 1 unless set).
enum class ShaderKind { Lit, Unlit, GradientBarUnlit };

/// A texture property's image with the offset and scale applied to the mesh's uvs
/// (uv * scale + offset). Textures repeat.
struct TextureSlot {
    std::shared_ptr<const Image> image;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

/// A shader kind and named properties: colours ("_Color", white unless set, and
/// "_EmissionColor", black), floats and textures ("_MainTex"). Shared between renderers as
/// std::shared_ptr<Material>; MeshRenderer::GetMaterial makes a renderer its own copy.
/// Reading a property the material does not have throws std::out_of_range.
class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);

    std::string name;

    ShaderKind Shader() const { return shader_; }
    void Shader(ShaderKind shader) { shader_ = shader; }
    /// Transparent materials blend over what is behind them, drawn back to front after the
    /// opaque ones, and leave the depth buffer as it is.
    bool Transparent() const { return transparent_; }
    void Transparent(bool transparent) { transparent_ = transparent; }

    bool HasProperty(std::string_view property) const;
    /// One name can be a colour and a float at once ("_Top"), so these ask for one kind.
    bool HasColor(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

    void SetColor(std::string_view property, const glm::vec4& color);
    const glm::vec4& GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    /// A null image unsets the texture but keeps its offset and scale.
    void SetTexture(std::string_view property, std::shared_ptr<const Image> image);
    const std::shared_ptr<const Image>& GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view property) const;
    /// The slot of a texture property, or nullptr when the material has none of that name.
    const TextureSlot* FindTexture(std::string_view property) const;

    /// "_Color" and "_MainTex", the properties most code touches.
    const glm::vec4& Color() const { return GetColor("_Color"); }
    void Color(const glm::vec4& color) { SetColor("_Color", color); }
    const std::shared_ptr<const Image>& MainTexture() const { return GetTexture("_MainTex"); }
    void MainTexture(std::shared_ptr<const Image> image) {
        SetTexture("_MainTex", std::move(image));
    }

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };

    TextureSlot& TextureFor(std::string_view property);
    const TextureSlot& RequireTexture(std::string_view property) const;

    ShaderKind shader_;
    bool transparent_ = false;
    std::vector<Property<glm::vec4>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<TextureSlot>> textures_;
};

}  // namespace Engine
