/*
 * Holds one vertex and one fragment source and cuts both down with defines made from a mask of
 * features. Get builds a program when a mask is first asked for and keeps it, so later calls only
 * look it up. Both stages get the same defines, because what the vertex stage hands over must
 * match what the fragment stage takes in.
 */
#include "platform/render/SceneShaders.h"

#include <string>

namespace parkade {

namespace {

// Placements arrive as a uniform array indexed by the instance. (Instanced vertex attributes
// at a different offset for every run make software GL rebuild its vertex fetch code again
// and again.) 48 matrices stay well inside the smallest vertex uniform space.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModels[MAX_INSTANCES];
uniform vec3 uPosScale;   // a packed copy's 16-bit steps back to the mesh's metres
uniform vec3 uPosOffset;  // (1 and 0 for float positions)
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogPlane;  // the camera's forward axis and -dot(forward, eye): a point's depth
#ifndef DEPTH_ONLY
out vec2 vUv;
#ifdef FACETED
flat out vec3 vLight;  // ambient and sun on the face, the same at its three corners
#else
out float vDiffuse;
#endif
out vec3 vShadow;
#ifdef FOG
out float vDepth;
#endif
#ifdef SPECULAR
out vec3 vWorld;
out vec3 vNormal;
#endif
#endif
void main() {
  mat4 model = uModels[gl_InstanceID];
  vec4 world = model * vec4(aPos * uPosScale + uPosOffset, 1.0);
  gl_Position = uViewProj * world;
#ifndef DEPTH_ONLY
#ifdef FOG
  // The depth along the view is affine in the world, so it interpolates exactly; fog by depth
  // spares every pixel a square root.
  vDepth = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
#endif
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  // The sun is directional, so on the game's flat faces its light is the same at every
  // corner: lit per corner, it costs nothing per pixel (round parts shade smoothly enough).
  vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
#ifdef FACETED
  vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#else
  vDiffuse = max(dot(n, -uLightDir), 0.0);
#endif
#ifdef SPECULAR
  vWorld = world.xyz;
  vNormal = n;
#endif
  // The sun's view is orthographic, so its map coordinates interpolate exactly.
  vShadow = (uShadowMatrix * world).xyz * 0.5 + 0.5;
#endif
}
)";

// Points outside the sun's map keep a shade of 1, fully lit, and the 0.0008 taken off the depth
// keeps a surface from shadowing itself. The shade dims the sun and the highlight but not the
// ambient light, the reflection or the emission. The highlight narrows as uShininess grows: at 32,
// an x of 1 gives 1 but 0.9 gives only about 0.22. Fog comes last, so it covers emission too: from
// 90 to 520 metres, a depth of 305 gives (305 - 90) / 430, half fog.
constexpr const char* kFragment = R"(
#ifdef DEPTH_ONLY
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#else
in vec2 vUv;
#ifdef FACETED
flat in vec3 vLight;
#else
in float vDiffuse;
#endif
in vec3 vShadow;
#ifdef FOG
in float vDepth;
#endif
#ifdef SPECULAR
in vec3 vWorld;
in vec3 vNormal;
#endif
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uShininess;
uniform float uSpecular;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
#ifdef REFLECT
uniform vec3 uSkyTop;
uniform float uReflect;
#endif
out vec4 fragColor;

void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= texture(uTex, vUv);
#endif
  vec3 c = base.rgb;
#ifdef LIT
  float shade = 1.0;
#ifdef SHADOWED
  if (vShadow.z < 1.0 && all(greaterThan(vShadow.xy, vec2(0.0))) && all(lessThan(vShadow.xy, vec2(1.0))))
    shade = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0008));
#endif
#if defined(FACETED) && defined(SHADOWED)
  c = base.rgb * mix(uAmbient, vLight, shade);  // the shadow takes the sun's share
#elif defined(FACETED)
  c = base.rgb * vLight;
#else
  c = base.rgb * (uAmbient + uLightColor * (vDiffuse * shade));
#endif
#ifdef SPECULAR
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 n = normalize(vNormal);
  vec3 h = normalize(v - uLightDir);
  float x = max(dot(n, h), 0.0);
  // Schlick's stand-in for pow(x, shininess): a divide instead of a log and an exp.
  float shine = x / (uShininess - uShininess * x + x);
#ifdef REFLECT
  // The sky in the paint or the glass: horizon below, zenith above, strongest at grazing
  // angles (a cubed Fresnel term).
  float f = 1.0 - max(dot(n, v), 0.0);
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uFogColor, uSkyTop, clamp(r.y * 2.0, 0.0, 1.0));
  c = mix(c, sky, uReflect * (0.2 + 0.8 * f * f * f));
#endif
  c += uLightColor * (shine * uSpecular * shade);
#endif
#endif
  c += uEmission;
#ifdef FOG
  c = mix(c, uFogColor, clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0));
#endif
  fragColor = vec4(c, base.a);
}
#endif
)";

// Turns a mask into defines, dropping bits that have no effect together: highlight, shadow and
// faceting count only with kLit, and faceting gives way to a highlight. So kLit, kSpecular and
// kFaceted (2 + 4 + 64 = 70) yield just LIT and SPECULAR.
std::string Defines(std::uint32_t f) {
  // The vertex source sizes uModels with this even in the depth pass, so it comes before the early
  // return. Taking it from kMaxInstances keeps the array and the batch limit in step.
  std::string d = "#define MAX_INSTANCES " + std::to_string(SceneShaders::kMaxInstances) + "\n";
  // Depth only overrides the other bits, as its stages have no use for them.
  if (f & SceneShaders::kDepthOnly) return d + "#define DEPTH_ONLY\n";
  if (f & SceneShaders::kTextured) d += "#define TEXTURED\n";
  if (f & SceneShaders::kLit) d += "#define LIT\n";
  if ((f & SceneShaders::kLit) && (f & SceneShaders::kSpecular)) d += "#define SPECULAR\n";
  // REFLECT needs SPECULAR as well: its code reads the view vector and normal worked out in that
  // block.
  if ((f & SceneShaders::kLit) && (f & SceneShaders::kSpecular) && (f & SceneShaders::kReflect))
    d += "#define REFLECT\n";
  if ((f & SceneShaders::kLit) && (f & SceneShaders::kShadowed)) d += "#define SHADOWED\n";
  if ((f & SceneShaders::kLit) && !(f & SceneShaders::kSpecular) && (f & SceneShaders::kFaceted))
    d += "#define FACETED\n";
  if (f & SceneShaders::kFog) d += "#define FOG\n";
  return d;
}

}  // namespace

// The key is the mask as passed, before Defines drops anything, so 6 and 70 get a program each.
// The reference stays good as long as this object, since programs are held by pointer and Get
// removes none.
ShaderProgram& SceneShaders::Get(std::uint32_t features) {
  auto& slot = programs_[features];
  // If the build throws, the slot stays empty and the next call with this mask tries again.
  if (!slot) {
    const std::string defines = Defines(features);
    // The defines go ahead of the source, whose #ifdef lines depend on them; ShaderProgram then
    // puts the version line before both.
    slot = std::make_unique<ShaderProgram>("scene " + std::to_string(features), defines + kVertex,
                                           defines + kFragment, gles_);
  }
  return *slot;
}

}  // namespace parkade
