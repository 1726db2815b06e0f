/*
 * Holds a material's named properties in three separate lists, for colours, floats and textures,
 * each searched by name from front to back. Setters overwrite an entry or add it on first use, so
 * a name occurs at most once in a list. Getters throw through Missing when the name is absent,
 * while FindTexture gives nullptr instead. The texture setters share TextureFor, so setting an
 * image, offset or scale leaves the slot's other two values alone.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// List deduces as const in the const methods, which then get a pointer to a const entry. The
// pointer leads into a vector, so adding an entry to that list can invalidate it.
template <class List>
auto* Find(List& list, std::string_view property) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& entry) { return entry.name == property; });
    return it == list.end() ? nullptr : &*it;
}

template <class List, class T>
void Assign(List& list, std::string_view property, T value) {
    if (auto* entry = Find(list, property))
        entry->value = std::move(value);
    else
        list.push_back({std::string(property), std::move(value)});
}

// Being noreturn, this can end a getter that has no value to return.
[[noreturn]] void Missing(const std::string& material, const char* kind,
                          std::string_view property) {
    throw std::out_of_range("Material '" + material + "' has no " + kind + " property '" +
                            std::string(property) + "'");
}

}  // namespace

Material::Material(std::string _name, ShaderKind shader) : name(std::move(_name)), shader_(shader) {
    // With these entries present from the start, Color() and MainTexture() find their property on
    // a new material; the texture is then a null image.
    colors_.push_back({"_Color", glm::vec4(1.0f)});
    colors_.push_back({"_EmissionColor", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)});
    textures_.push_back({"_MainTex", TextureSlot{}});
}

bool Material::HasProperty(std::string_view property) const {
    return Find(colors_, property) || Find(floats_, property) || Find(textures_, property);
}

bool Material::HasColor(std::string_view property) const {
    return Find(colors_, property) != nullptr;
}

bool Material::HasFloat(std::string_view property) const {
    return Find(floats_, property) != nullptr;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
    Assign(colors_, property, color);
}

// The reference points into the list: copy the colour if a SetColor with a new name may follow
// while it is in use.
const glm::vec4& Material::GetColor(std::string_view property) const {
    if (const auto* entry = Find(colors_, property))
        return entry->value;
    Missing(name, "colour", property);
}

void Material::SetFloat(std::string_view property, float value) {
    Assign(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    if (const auto* entry = Find(floats_, property))
        return entry->value;
    Missing(name, "float", property);
}

// Creates the slot on first use, so an offset or scale can be set before there is an image.
TextureSlot& Material::TextureFor(std::string_view property) {
    if (auto* entry = Find(textures_, property))
        return entry->value;
    textures_.push_back({std::string(property), TextureSlot{}});
    return textures_.back().value;
}

const TextureSlot& Material::RequireTexture(std::string_view property) const {
    if (const TextureSlot* slot = FindTexture(property))
        return *slot;
    Missing(name, "texture", property);
}

const TextureSlot* Material::FindTexture(std::string_view property) const {
    const auto* entry = Find(textures_, property);
    return entry ? &entry->value : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Image> image) {
    TextureFor(property).image = std::move(image);
}

// A slot without an image gives a null pointer; only a missing slot throws.
const std::shared_ptr<const Image>& Material::GetTexture(std::string_view property) const {
    return RequireTexture(property).image;
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    TextureFor(property).offset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    return RequireTexture(property).offset;
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    TextureFor(property).scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    return RequireTexture(property).scale;
}

}  // namespace Engine
