/*
 * Draws a prepared DrawList with OpenGL: instanced unit shapes, lit, shadowed and fogged, in front
 * of a sky. Create compiles three programs and makes the meshes, one shared instance buffer and
 * the shadow map. Each Draw uploads the instances, renders depth as the sun sees it, then the
 * solid shapes, the sky, the see-through and glowing shapes, and last the weapon in hand over
 * cleared depth. Batches are ranges in the shared buffer, so the upload has to come first. The
 * steps also rely on the blend, depth and culling state left by the ones before. The context must
 * be current throughout, destruction included.
 */
#include "app/window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/render/SceneDraw.h"
#include "app/window/GlShaders.h"
#include "engine/log/Logging.h"

namespace {

// The per-vertex and per-instance inputs every shape program reads, and where a unit-mesh vertex
// lands for its instance. Scale is read off the matrix's columns: normals are divided by it (the
// inverse transpose of a rotation and a scale), and a capsule's ends are moved apart along its
// length while staying as round as its narrowest width.
constexpr const char* kPlaceShape = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;

void PlaceShape(out vec3 at, out vec3 normal) {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 s = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  vec3 p = aPosition;
  vec3 bent = s;
  if (aCap != 0.0) {
    float width = min(min(s.x, s.z), s.y);
    float reach = 0.5 * max(s.y - width, 0.0);
    p.y = (aPosition.y * width + aCap * reach) / max(s.y, 1e-6);
    bent.y = width;
  }
  at = (model * vec4(p, 1.0)).xyz;
  normal = normalize(mat3(model) * (aNormal / max(s * bent, vec3(1e-12))));
}
)";

// Calls PlaceShape, so Build puts kPlaceShape in front of it. The power of 2.2 takes display
// colours to linear light, 0.5 becoming about 0.218, and the fragment stage's Display undoes it
// after the light is summed.
constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform float uNormalOffset;
out vec3 vAt;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec3 at;
  vec3 normal;
  PlaceShape(at, normal);
  vAt = at;
  vNormal = normal;
  // Once per vertex rather than per pixel: the colour is the instance's throughout.
  vColor = vec4(pow(max(iColor.rgb, vec3(0.0)), vec3(2.2)), iColor.a);
  // Read the shadow a little off the surface, along its normal: no surface shadows itself.
  vShadow = uShadowViewProjection * vec4(at + normal * uNormalOffset, 1.0);
  gl_Position = uViewProjection * vec4(at, 1.0);
}
)";

// Colours are the display colours the content is written in; light is added up in linear terms
// and turned back for the screen, so a shaded side darkens as the eye expects. The instance's
// colour arrives linear from the vertex stage, the sky's and the fog's as uniforms.
// Each place's grade, on display colours: darks lifted and lights gained towards its tints,
// then contrast round mid grey and saturation round the colour's own grey (WorldLook's sums).
constexpr const char* kGrade = R"(
uniform float uGradeExposure;
uniform vec3 uGradeLift;
uniform vec3 uGradeGain;
uniform float uGradeContrast;
uniform float uGradeSaturation;
vec3 Graded(vec3 c) {
  c *= uGradeExposure;
  c = c * uGradeGain + uGradeLift * (1.0 - c);
  c = (c - 0.5) * uGradeContrast + 0.5;
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  return clamp(vec3(grey) + (c - vec3(grey)) * uGradeSaturation, 0.0, 1.0);
}
)";

// Calls Graded, so Build puts kGrade in front of it. With uLit below 0.5 the colour goes out
// without light, fog or grade. A place outside the shadow map counts as sunlit, and over the outer
// twelfth of the map the shadow fades: at 0.04 from the edge it has 48% of its strength. A back
// face turns its normal round so that it is lit from the side seen. The flash falls to half at
// uFlashReach, 1 / (1 + 1), and fog starts only beyond uFogClear.
constexpr const char* kLitFragment = R"(
in vec3 vAt;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uSkyTopLinear;
uniform vec3 uSkyHorizonLinear;
uniform vec3 uFogLinear;
uniform float uFogDensity;
uniform float uFogClear;
uniform float uFogMost;
uniform float uRim;
uniform float uFill;
uniform vec3 uFlashAt;
uniform float uFlashLight;
uniform float uFlashReach;
uniform float uShadows;
uniform float uLit;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

const vec3 kSunColor = vec3(1.0, 0.94, 0.84) * 1.3;

vec3 Display(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

float SunReaches() {
  if (uShadows < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four filtered lookups half a texel apart: a soft edge three texels wide.
  float d = 0.75 * uShadowTexel;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
  // Towards the edge of the sun's square the shadow fades, so its border never shows.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, 0.25 * sum, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
}

// Value noise on the ground plane: floors and roofs get a faint mottle, so the ground shows how
// fast it passes under the player instead of being one flat colour.
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
  if (uLit < 0.5) {
    fragColor = vec4(Display(vColor.rgb), vColor.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 albedo = vColor.rgb;
  vec3 toEye = uEye - vAt;
  float seen = length(toEye);
  vec3 v = toEye / max(seen, 1e-4);
  if (n.y > 0.7) {
    // Broad patches of wear, then grain that fades out with distance before it would shimmer.
    float grain = clamp(1.0 - seen / 35.0, 0.0, 1.0);
    albedo *= 0.80 + 0.26 * Noise(vAt.xz * 0.11) + 0.12 * Noise(vAt.xz * 0.7) +
              grain * (0.10 * Noise(vAt.xz * 3.1) - 0.05);
  }
  float facing = dot(n, uSun);
  float direct = facing > 0.0 ? facing * SunReaches() : 0.0;
  // The sky lights what faces up; what faces down gets the ground's dimmer bounce.
  float up = 0.5 + 0.5 * n.y;
  vec3 skyLight = mix(uSkyHorizonLinear, uSkyTopLinear, up);
  vec3 ambient = mix(skyLight * 0.3, skyLight, up) * 0.42;
  // A soft fill from the eye's side lifts a shaded front; sky light along the outline (never on
  // the ground, which faces up) sets a figure off from what stands behind it.
  float toward = max(dot(n, v), 0.0);
  vec3 lit = albedo * (kSunColor * direct + ambient + kSunColor * uFill * toward);
  float rim = pow(1.0 - toward, 3.0) * (1.0 - abs(n.y));
  lit += uRim * rim * uSkyHorizonLinear * (0.25 + albedo);
  if (uFlashLight > 0.0) {
    vec3 toFlash = uFlashAt - vAt;
    float d = length(toFlash);
    float reach = d / uFlashReach;
    float lambert = d > 1e-3 ? max(dot(n, toFlash / d), 0.0) * 0.8 + 0.2 : 1.0;
    lit += albedo * vec3(1.0, 0.66, 0.32) * (uFlashLight * lambert / (1.0 + reach * reach));
  }
  if (uFogDensity > 0.0)
    lit = mix(lit, uFogLinear, uFogMost * (1.0 - exp(-uFogDensity * max(seen - uFogClear, 0.0))));
  fragColor = vec4(Graded(Display(lit)), vColor.a);
}
)";

// Uses the same PlaceShape as the lit program, so a shadow has the outline of the shape that casts
// it, stretched capsules included.
constexpr const char* kDepthVertex = R"(
uniform mat4 uViewProjection;
void main() {
  vec3 at;
  vec3 normal;
  PlaceShape(at, normal);
  gl_Position = uViewProjection * vec4(at, 1.0);
}
)";

// Empty because the shadow framebuffer has no colour to write; depth is stored without any help
// from the shader.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen at the far plane; each pixel looks up its own direction.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Works on display colours throughout, unlike the lit shader, so it needs no Display step. With
// fog on, everything at or below the horizon is wholly the fog colour, so the darkening there
// shows only without fog. The sun is added after the fog and is not hidden by it. Its two powers
// make a small disc and a wide glow: five degrees off centre the first is down to about 3% and the
// second still has about 91%.
constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSun;
uniform vec3 uFogColor;
uniform float uFog;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 c = mix(uSkyHorizon, uSkyTop, pow(clamp(d.y, 0.0, 1.0), 0.6));
  // Below the horizon (past the level's edge) the haze darkens a little.
  if (d.y < 0.0) c = uSkyHorizon * mix(1.0, 0.82, clamp(-d.y * 5.0, 0.0, 1.0));
  // Fog closes the horizon in, so the ground's far edge melts into the sky.
  if (uFog > 0.5) c = mix(uFogColor, c, smoothstep(0.0, 0.35, d.y));
  float sun = max(dot(d, uSun), 0.0);
  c += vec3(1.0, 0.92, 0.75) * (pow(sun, 900.0) * 0.8 + pow(sun, 24.0) * 0.12);
  fragColor = vec4(Graded(c), 1.0);
}
)";

// Has to match the location of iModel0 in kPlaceShape. The five instance inputs take locations 3
// to 7.
constexpr GLuint kInstanceAttribute = 3;  // four matrix columns, then the colour

void SetVector(GLint at, Vector3 v) {
  glUniform3f(at, v.x, v.y, v.z);
}
void SetColor(GLint at, Color c) {
  glUniform3f(at, c.r, c.g, c.b);
}
// The colour in linear light, as the lit shader adds light up.
void SetLinear(GLint at, Color c) {
  // Negative parts are cut to 0, as a power of 2.2 is not defined for them. The exponent must stay
  // the same as in the lit vertex shader, or sky light and surface colours would no longer agree.
  const auto lin = [](float v) { return std::pow(std::max(v, 0.f), 2.2f); };
  glUniform3f(at, lin(c.r), lin(c.g), lin(c.b));
}
// The grade and the rest of the finish, by name: a handful of lookups a frame.
void SetGrade(GLuint program, const WorldLook::Grade& g) {
  // Uniforms are written to the program in use, so the caller must have made this program current.
  // A name the program does not have gives location -1, which OpenGL ignores.
  glUniform1f(glGetUniformLocation(program, "uGradeExposure"), g.exposure);
  SetColor(glGetUniformLocation(program, "uGradeLift"), g.lift);
  SetColor(glGetUniformLocation(program, "uGradeGain"), g.gain);
  glUniform1f(glGetUniformLocation(program, "uGradeContrast"), g.contrast);
  glUniform1f(glGetUniformLocation(program, "uGradeSaturation"), g.saturation);
}

}  // namespace

std::unique_ptr<WorldRenderer> WorldRenderer::Create(std::string& why) {
  std::unique_ptr<WorldRenderer> r(new WorldRenderer);
  if (!r->Build(why)) return nullptr;
  return r;
}

bool WorldRenderer::Build(std::string& why) {
  const std::string place = kPlaceShape;
  const std::string grade = kGrade;
  // Each program is built only if the one before it succeeded, so a sky_ that is not 0 stands for
  // all three.
  lit_ = GlShaders::Program("world", (place + kLitVertex).c_str(), (grade + kLitFragment).c_str(), why);
  depth_ =
      lit_ ? GlShaders::Program("shadow", (place + kDepthVertex).c_str(), kDepthFragment, why) : 0;
  sky_ = depth_ ? GlShaders::Program("sky", kSkyVertex, (grade + kSkyFragment).c_str(), why) : 0;
  if (!sky_) return false;
  const auto at = [](GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
  };
  // Filled by position, so this order must stay that of the struct's fields. The lit uniforms
  // missing here are looked up by name in UseLit.
  litAt_ = {at(lit_, "uViewProjection"),
            at(lit_, "uShadowViewProjection"),
            at(lit_, "uNormalOffset"),
            at(lit_, "uSun"),
            at(lit_, "uEye"),
            at(lit_, "uSkyTopLinear"),
            at(lit_, "uSkyHorizonLinear"),
            at(lit_, "uFogLinear"),
            at(lit_, "uFogDensity"),
            at(lit_, "uShadows"),
            at(lit_, "uLit"),
            at(lit_, "uShadowTexel"),
            at(lit_, "uShadowMap")};
  depthViewProjection_ = at(depth_, "uViewProjection");
  skyInverse_ = at(sky_, "uInverseViewProjection");
  skyTop_ = at(sky_, "uSkyTop");
  skyHorizon_ = at(sky_, "uSkyHorizon");
  skySun_ = at(sky_, "uSun");
  skyFogColor_ = at(sky_, "uFogColor");
  skyFog_ = at(sky_, "uFog");

  glGenBuffers(1, &instances_);
  for (int k = 0; k < kMeshKinds; ++k) MakeMesh(static_cast<MeshShape::Kind>(k));
  // The sky's triangle comes from gl_VertexID alone, but a core profile still wants a vertex array
  // bound for any draw, so an empty one is kept.
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  shadowsWork_ = MakeShadowMap();
  // Missing shadows do not fail the build: UseLit then turns uShadows off and Draw skips the
  // shadow pass.
  if (!shadowsWork_)
    Logging::Log(
        "The shadow map could not be made on this OpenGL; the world is drawn without shadows");
  // OpenGL keeps an error recorded until it is asked for, so this one check covers the buffer and
  // array calls above.
  if (glGetError() != GL_NO_ERROR) {
    why = "the 3D pass's buffers could not be made";
    return false;
  }
  return true;
}

// The vertex array remembers the attribute layout, the buffer behind each attribute and the index
// buffer, so a draw only has to bind it. It must therefore be bound before any of them is set.
void WorldRenderer::MakeMesh(MeshShape::Kind kind) {
  const MeshData& data = UnitMesh(kind);
  Mesh& m = meshes_[static_cast<std::size_t>(kind)];
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vertices);
  glGenBuffers(1, &m.indices);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto field = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        field(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        field(offsetof(MeshVertex, normal)));
  // The cap value tells PlaceShape which way to push a capsule's end. With scale (1, 3, 1) the
  // width is 1 and the reach 0.5 * (3 - 1) = 1, so a vertex at y 0.5 with cap 1 lands 1.5 from the
  // centre and the end stays round. A cap of 0 means plain scaling.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        field(offsetof(MeshVertex, cap)));
  // A divisor of 1 moves these inputs on once per instance instead of once per vertex. Their
  // pointers are left to DrawBatches, because they depend on where a batch starts.
  for (GLuint a = kInstanceAttribute; a < kInstanceAttribute + 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // This binding is stored in the vertex array, so the array has to stay bound until the indices
  // are in. They are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawBatches.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindVertexArray(0);
}

bool WorldRenderer::MakeShadowMap() {
  constexpr int size = SceneDraw::kShadowMapTexels;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Filtered comparisons: each lookup already blends the four nearest texels' answers.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup through sampler2DShadow return a comparison instead of a depth: 1 where the
  // place is no farther from the sun than the stored surface, 0 where something nearer covers it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // With no colour attached, some desktop OpenGL versions call the framebuffer incomplete unless
  // drawing and reading are both set to none. The plural glDrawBuffers is used because OpenGL ES
  // has no glDrawBuffer.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Handles that are still 0 are skipped, so this also serves a renderer whose Build stopped
// halfway.
WorldRenderer::~WorldRenderer() {
  for (Mesh& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
  }
  if (instances_) glDeleteBuffers(1, &instances_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  for (GLuint p : {lit_, depth_, sky_})
    if (p) glDeleteProgram(p);
}

void WorldRenderer::Draw(const DrawList& list, int width, int height) {
  // Reset before the early return, so a frame without a camera or without a size counts 0 calls
  // instead of the last frame's.
  drawCalls_ = 0;
  if (!list.hasCamera || width <= 0 || height <= 0) return;
  Upload(list.instances);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // MeshData's winding, seen from outside
  if (shadowsWork_ && !list.shadow.empty()) DrawShadows(list);

  // The shadow pass leaves its own viewport behind, so the picture's is set only now.
  glViewport(0, 0, width, height);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LESS);
  UseLit(list, list.camera, false);
  SetBlend(Blend::Opaque);
  DrawBatches(list.opaque, true);
  // Drawn after the solid shapes, so covered pixels cost no sky shading, and before the blended
  // ones, which need the sky behind them already in place.
  DrawSky(list);
  // The sky switched programs. The lit program has kept the uniforms UseLit gave it, so making it
  // current again is enough.
  glUseProgram(lit_);
  DrawBatches(list.alpha, true);
  DrawBatches(list.additive, true);
  if (!list.viewModel.empty()) {
    // A clear obeys the depth mask, which the sky and blended batches leave off. Without this line
    // the clear would do nothing and the weapon would be cut off by walls nearer than itself.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The same program serves both views, so all its view and light uniforms are set again for the
    // weapon's own camera.
    UseLit(list, list.viewModelCamera, true);
    DrawBatches(list.viewModel, true);
  }
  glBindVertexArray(0);
  // Turned back on so that the clear at the start of the next frame reaches the depth buffer.
  // Testing, culling and blending go off for whatever is drawn after the world.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

void WorldRenderer::Upload(const std::vector<DrawInstance>& instances) {
  const std::size_t bytes = instances.size() * sizeof(DrawInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Growing by half spares a new size on each small increase: 8000 bytes needed makes a store of
  // 12000, which then serves any frame up to that. The size never goes down.
  if (bytes > instanceBytes_) {
    instanceBytes_ = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
  } else {
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void WorldRenderer::DrawShadows(const DrawList& list) {
  GLint target = 0;
  // The framebuffer in use is remembered and put back, so the world can also be drawn into one
  // other than the window's.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, SceneDraw::kShadowMapTexels, SceneDraw::kShadowMapTexels);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDepthFunc(GL_LESS);
  // The sides facing the sun go into the map, pushed back by their slope so a lit surface does
  // not shadow itself; casting from the far sides instead would leak light along every base.
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first number grows with a triangle's slope as seen from the sun, and the second is a
  // constant push in the depth buffer's smallest steps. UseLit's normal offset works against the
  // same self-shadowing from the reading side.
  glPolygonOffset(2.f, 4.f);
  glUseProgram(depth_);
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, list.shadowViewProjection.m);
  // Passing false keeps SetBlend out of this pass, since it would write a location of the lit
  // program into the depth program.
  DrawBatches(list.shadow, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void WorldRenderer::UseLit(const DrawList& list, const DrawView& view, bool inHand) {
  glUseProgram(lit_);
  glUniformMatrix4fv(litAt_.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniformMatrix4fv(litAt_.shadowViewProjection, 1, GL_FALSE, list.shadowViewProjection.m);
  // One and a half shadow texels measured in the world: a texel of 0.04 moves the lookup 0.06
  // along the normal. More would loosen shadows from their casters, less would let surfaces shade
  // themselves.
  glUniform1f(litAt_.normalOffset, list.shadowTexel * 1.5f);
  // The weapon in hand is in camera space: the sun is turned into it.
  SetVector(litAt_.sun,
            inHand ? list.camera.view.TransformDirection(list.sunDirection) : list.sunDirection);
  SetVector(litAt_.eye, view.position);
  SetLinear(litAt_.skyTop, list.skyTop);
  SetLinear(litAt_.skyHorizon, list.skyHorizon);
  SetLinear(litAt_.fogColor, list.fogColor);
  // A density of 0 makes the shader skip fog altogether, which also keeps it off the weapon.
  glUniform1f(litAt_.fogDensity, list.fog && !inHand ? list.fogDensity : 0.f);
  // The weapon in hand keeps its own colours: a place's contrast would crush a dark gun to black.
  SetGrade(lit_, inHand ? WorldLook::Grade{} : list.grade);
  const auto uniform = [this](const char* name) { return glGetUniformLocation(lit_, name); };
  glUniform1f(uniform("uFogClear"), WorldLook::kClearReach);
  glUniform1f(uniform("uFogMost"), WorldLook::kMostFog);
  glUniform1f(uniform("uRim"), inHand ? 0.f : WorldLook::kRimStrength);
  glUniform1f(uniform("uFill"), WorldLook::kFillStrength);
  // The weapon in hand is lit by its own flash in camera space.
  SetVector(uniform("uFlashAt"), inHand ? list.camera.view.TransformPoint(list.flashAt) : list.flashAt);
  glUniform1f(uniform("uFlashLight"), list.flashLight * WorldLook::kFlashLightStrength);
  glUniform1f(uniform("uFlashReach"), WorldLook::kFlashLightReach);
  // The weapon is in camera space, where the shadow map's world positions mean nothing, so it
  // never reads the map.
  glUniform1f(litAt_.shadows, shadowsWork_ && !inHand && !list.shadow.empty() ? 1.f : 0.f);
  glUniform1f(litAt_.lit, 1.f);
  // A texel's size in the map's 0 to 1 coordinates, for spacing the lookups, where
  // list.shadowTexel is a length in the world.
  glUniform1f(litAt_.shadowTexel, 1.f / SceneDraw::kShadowMapTexels);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glUniform1i(litAt_.shadowMap, 0);
}

void WorldRenderer::DrawSky(const DrawList& list) {
  // The sky turns with the eye but never moves with it: its view has no translation.
  Matrix4 turn = list.camera.view;
  // The fourth column holds the translation. With it zeroed, the inverse below turns corners of
  // the screen into directions from the eye, which is all the sky's colour depends on.
  turn(0, 3) = turn(1, 3) = turn(2, 3) = 0;
  const Matrix4 inverse = (list.camera.projection * turn).Inverse();
  glUseProgram(sky_);
  glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, inverse.m);
  // Sent as display colours, where UseLit sends linear ones, because the sky shader mixes and
  // grades them directly.
  SetColor(skyTop_, list.skyTop);
  SetColor(skyHorizon_, list.skyHorizon);
  SetVector(skySun_, list.sunDirection);
  SetColor(skyFogColor_, list.fogColor);
  glUniform1f(skyFog_, list.fog ? 1.f : 0.f);
  SetGrade(sky_, list.grade);
  // Only where nothing was drawn: the depth there is still the cleared far plane.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The sky's corners, (-1, -1), (3, -1) and (-1, 3), run counter-clockwise while the front is set
  // to clockwise, so culling would remove the triangle.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  // Culling and the depth test go back for the batches that follow. The depth mask stays off until
  // SetBlend or Draw sets it.
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
}

// Writes a uniform, so the lit program must be in use. Additive shapes go unlit because they are
// light themselves.
void WorldRenderer::SetBlend(Blend blend) {
  glUniform1f(litAt_.lit, blend == Blend::Additive ? 0.f : 1.f);
  if (blend == Blend::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  // See-through and glowing shapes are tested against the solid world but hide nothing.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // At alpha 0.25 a see-through shape leaves 75% of what is behind it and adds a quarter of its
  // own colour. An additive one adds the same quarter and leaves all that is behind.
  glBlendFunc(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

// Each batch is a run of instances of one mesh, drawn with a single call in the order given.
// Blended shapes therefore have to arrive already sorted as they should be layered.
void WorldRenderer::DrawBatches(const std::vector<DrawBatch>& batches, bool shading) {
  for (const DrawBatch& b : batches) {
    if (shading) SetBlend(b.blend);
    const Mesh& m = meshes_[static_cast<std::size_t>(b.kind)];
    glBindVertexArray(m.vao);
    // glVertexAttribPointer stores whichever buffer is bound at the call, so the shared instance
    // buffer must be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // OpenGL 3.3 and ES 3.0 have no draw call that starts at a given instance, so the pointers are
    // moved instead. A batch with first 10 starts ten DrawInstance sizes in, and its colour (c =
    // 4) lies 64 bytes further. This relies on DrawInstance beginning with four matrix columns and
    // then the colour, all floats.
    const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(DrawInstance);
    for (GLuint c = 0; c < 5; ++c)
      glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                            reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
}
