#include "engine/render/gl/shader_sources.h"

namespace Engine::ShaderSources {

const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uMainTexTransform.xy + uMainTexTransform.zw;
    vColor = aColor;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUv) * uColor * vColor;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // A hemisphere: faces turned up take a cooler, brighter sky and faces turned down a warmer,
    // darker ground; a face turned sideways takes the ambient as it is.
    vec3 ambient = uAmbient * mix(vec3(0.86, 0.83, 0.8), vec3(1.14, 1.17, 1.2), n.y * 0.5 + 0.5);
    fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse) + uEmission, base.a);
}
)";

const char* const kUnlitFragment = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUv) * uColor * vColor;
    fragColor = vec4(base.rgb + uEmission, base.a);
}
)";

// Bands of world height; a flat band (top at or below bottom) shows only the two outer colours.
const char* const kGradientBarFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uOverTop;
uniform vec4 uGradientTop;
uniform vec4 uGradientBottom;
uniform vec4 uBelowBottom;
uniform float uTop;
uniform float uBottom;
out vec4 fragColor;
void main() {
    vec4 band;
    if (vWorld.y > uTop)
        band = uOverTop;
    else if (vWorld.y < uBottom || uTop <= uBottom)
        band = uBelowBottom;
    else
        band = mix(uGradientBottom, uGradientTop, (vWorld.y - uBottom) / (uTop - uBottom));
    vec4 base = texture(uMainTex, vUv) * uColor * vColor * band;
    fragColor = vec4(base.rgb + uEmission, base.a);
}
)";

// One triangle that covers the screen; each pixel looks up the sky in its view direction. The
// ray is found at the corners: a perspective (or orthographic) view unprojects the whole screen
// to one w, so the ray is affine across it and interpolates exactly, and a pixel only
// normalises it, which a software rasteriser does for every pixel the sky shows.
const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane, where only the cleared depth lets it through.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float height = normalize(vRay).y;
    vec3 sky = height >= 0.0 ? mix(uHorizon, uTop, height) : mix(uHorizon, uBottom, -height);
    fragColor = vec4(sky, 1.0);
}
)";

const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaMask;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    // An alpha mask (a font atlas) is one channel, read as white with that alpha.
    if (uAlphaMask)
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
}
)";

// Quads already placed in world space (particles, world text); shaded by kUiFragment.
const char* const kBillboardVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

}  // namespace Engine::ShaderSources
