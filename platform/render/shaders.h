#pragma once
// The renderer's shaders: premultiplied colour, the three filters
// (brightness, grayscale, hue rotation) and an optional luminance mask.
// One source, compiled per variant with FILTER and MASK set to 0 or 1, so a
// plain textured batch runs the smallest shader and pays for nothing else.

namespace plat::shaders {

inline constexpr const char* kVersion = "#version 330 core\n";

inline constexpr const char* kVertex = R"(
in vec2 aPos;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uContent;
out vec2 vUV;
out vec4 vColor;
#if MASK
uniform mat3 uToMask;
out vec2 vMaskUV;
#endif
void main() {
    vUV = aUV;
    vColor = aColor;
#if MASK
    vMaskUV = (uToMask * vec3(aPos, 1.0)).xy;
#endif
    // Content row 0 lands on target row 0, so read-back comes top row first.
    gl_Position = vec4(aPos.x / uContent.x * 2.0 - 1.0, aPos.y / uContent.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uFilter: 1 brightness, 2 grayscale, 3 hue (uFilterValue in degrees).
inline constexpr const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
#if FILTER
uniform int uFilter;
uniform float uFilterValue;
#endif
#if MASK
in vec2 vMaskUV;
uniform sampler2D uMask;
#endif
out vec4 outColor;
void main() {
    vec4 c = texture(uTexture, vUV) * vColor;
#if FILTER
    if (uFilter != 0 && c.a > 0.0) {
        vec3 rgb = c.rgb / c.a;
        if (uFilter == 1) {
            rgb = rgb + vec3(uFilterValue);
        } else if (uFilter == 2) {
            float luma = dot(rgb, vec3(0.299, 0.587, 0.114));
            rgb = mix(rgb, vec3(luma), clamp(uFilterValue, 0.0, 1.0));
        } else if (uFilter == 3) {
            float a = radians(uFilterValue);
            vec3 k = vec3(0.57735027);
            rgb = rgb * cos(a) + cross(k, rgb) * sin(a) + k * dot(k, rgb) * (1.0 - cos(a));
        }
        c.rgb = clamp(rgb, 0.0, 1.0) * c.a;
    }
#endif
#if MASK
    vec2 m = vMaskUV;
    float inside = step(0.0, m.x) * step(m.x, 1.0) * step(0.0, m.y) * step(m.y, 1.0);
    c *= texture(uMask, m).r * inside;
#endif
    outColor = c;
}
)";

}  // namespace plat::shaders
