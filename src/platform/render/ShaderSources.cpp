#include "platform/render/ShaderSources.h"

namespace engine::shaders {

// Every surface is flat-shaded cubes or small round parts, so the light is worked out per
// vertex (exact on a flat face) and a fragment only looks up its shadow: a software renderer
// spends most of a frame on fragments. The light's projection is orthographic, so the shadow
// map position interpolates exactly too.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uTexel;
uniform float uEmission;
out vec4 vShade;
out vec3 vSun;
out vec3 vShadowPosition;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    float facing = max(dot(n, -uLightDirection), 0.0);
    // What the surface shows in shadow (its own colour where it glows), and what the sun adds.
    vShade = vec4(mix(aColor.rgb * uAmbient, aColor.rgb, uEmission), aColor.a);
    vSun = (1.0 - uEmission) * facing * aColor.rgb * uLightColor;
    // Steeper surfaces need a larger bias against acne.
    float bias = uTexel * (1.0 + 2.0 * (1.0 - facing));
    vec3 p = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vShadowPosition = vec3(p.xy, p.z - bias);
    gl_Position = uViewProjection * world;
}
)";

// The shadow map keeps a border of empty texels and its depth is clamped to 0..1 for the
// comparison, so points outside the map read as lit without a test of their own. One
// filtered lookup compares the four nearest texels: soft enough at this map size.
const char* const kLitFragment = R"(#version 330 core
in vec4 vShade;
in vec3 vSun;
in vec3 vShadowPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
out vec4 fragColor;
void main() {
    float lit = texture(uShadowMap, vShadowPosition);
    fragColor = vec4(vShade.rgb + vSun * (1.0 - uShadowStrength * (1.0 - lit)), vShade.a);
}
)";

const char* const kUnshadowedFragment = R"(#version 330 core
in vec4 vShade;
in vec3 vSun;
out vec4 fragColor;
void main() { fragColor = vec4(vShade.rgb + vSun, vShade.a); }
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uGrow;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition * (1.0 + uGrow), 1.0);
}
)";

const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kRibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

}  // namespace engine::shaders
