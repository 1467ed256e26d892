#include "engine/desktop/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animation.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/Figure.h"
#include "engine/desktop/PicturePrefetch.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Unicode.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// Light is worked out per vertex: the shapes are flat-faced boxes, spheres and gridded planes, so per
// pixel buys nothing visible, and on a software renderer the fragment work is most of a frame. Fog
// stays per pixel (one distance), as large planes span its whole range.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// Each shape is an instance: its transforms and colour come with it, so a run of shapes of one mesh
// is one draw call.
layout(location = 2) in mat4 iMvp;
layout(location = 6) in mat4 iModel;
layout(location = 10) in mat3 iNormalMatrix;
layout(location = 13) in vec4 iColor;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
uniform int uPointCount;
out vec3 vColor;
#ifdef FOG
out vec3 vWorld;
#endif
flat out float vAlpha;
void main() {
#if defined(FOG) || defined(POINT_LIGHTS)
    vec3 world = (iModel * vec4(aPos, 1.0)).xyz;
#endif
    vec3 n = normalize(iNormalMatrix * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - world;
        float fall = clamp(1.0 - length(d) / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
    }
#endif
    vColor = iColor.rgb * light;
#ifdef FOG
    vWorld = world;
#endif
    vAlpha = iColor.a;
    gl_Position = iMvp * vec4(aPos, 1.0);
})";

// The program is built in up to four ways, for fog and for point lights: without fog the fragment
// stage only writes the vertex's colour, the cheapest a software renderer can shade (it runs every
// line of a shader for every pixel, branches included), and the world position it would need is not
// passed down; without point lights the vertex stage neither reads the model matrix (a software
// renderer fetches every attribute a shader reads for every vertex, instanced ones included) nor
// runs the lamps' loop. Each build is made on the first view that asks for it.
const char* kLitFragment = R"(
in vec3 vColor;
#ifdef FOG
in vec3 vWorld;
#endif
flat in float vAlpha;
uniform vec4 uFog; // mode (0 linear, 1 exp, 2 exp2), density, start, end
uniform vec3 uFogColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 color = vColor;
#ifdef FOG
    float dist = length(vWorld - uEye);
    float f;
    if (uFog.x < 0.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    else if (uFog.x < 1.5) f = exp(-uFog.y * dist);
    else f = exp(-(uFog.y * dist) * (uFog.y * dist));
    color = mix(uFogColor, color, f);
#endif
    fragColor = vec4(color, vAlpha);
})";

const char* kUIVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// One texture a batch: a picture's pixels, or the glyph atlas read through a swizzle as white with
// its coverage as alpha (glyphs and flat shapes). A software renderer samples every texture a shader
// names for every pixel, so one lookup where there were two.
const char* kUIFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
})";

// `prefix` starts the source: its version line and any defines that choose a build of the shader.
unsigned Compile(unsigned kind, const char* prefix, const char* source) {
    unsigned shader = glCreateShader(kind);
    const char* parts[2] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "qorn: shader: %s\n", log);
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, const char* prefix) {
    unsigned program = glCreateProgram();
    unsigned vs = Compile(GL_VERTEX_SHADER, prefix, vertex),
             fs = Compile(GL_FRAGMENT_SHADER, prefix, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// Unit shapes, centred: box 1, sphere diameter 1, capsule diameter 1 and height 2 along y, plane 1 x 1
// facing up.
void BoxShape(std::vector<float>& v, std::vector<unsigned>& idx) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        glm::vec3 normal(n[f][0], n[f][1], n[f][2]);
        glm::vec3 a = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 b = glm::cross(normal, a);
        auto base = static_cast<unsigned>(v.size() / 6);
        for (int c = 0; c < 4; ++c) {
            float sa = (c == 0 || c == 3) ? -0.5f : 0.5f, sb = (c < 2) ? -0.5f : 0.5f;
            glm::vec3 p = normal * 0.5f + a * sa + b * sb;
            v.insert(v.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// The unit plane as a grid of `cells` x `cells` squares.
void PlaneShape(std::vector<float>& v, std::vector<unsigned>& idx, int cells) {
    const auto n = static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            v.insert(v.end(), {static_cast<float>(x) / n - 0.5f, 0.0f, static_cast<float>(z) / n - 0.5f, 0.0f,
                               1.0f, 0.0f});
    const auto row = static_cast<unsigned>(cells) + 1;
    for (unsigned z = 0; z + 1 < row; ++z)
        for (unsigned x = 0; x + 1 < row; ++x) {
            const unsigned a = z * row + x, b = a + row;
            idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
}

// A sphere of radius 0.5 whose two halves sit `half` above and below the centre (a capsule when > 0).
void RoundShape(std::vector<float>& v, std::vector<unsigned>& idx, float half) {
    const int rings = 16, segments = 24;
    for (int r = 0; r <= rings; ++r) {
        // The equator is doubled so the cylinder between the caps has straight sides.
        float phi = 3.14159265f * static_cast<float>(r) / rings;
        float y = std::cos(phi), s = std::sin(phi);
        float offset = r <= rings / 2 ? half : -half;
        for (int pass = 0; pass < (r == rings / 2 && half > 0 ? 2 : 1); ++pass) {
            float off = pass == 0 ? offset : -half;
            for (int k = 0; k <= segments; ++k) {
                float theta = 6.28318531f * static_cast<float>(k) / segments;
                glm::vec3 normal(s * std::cos(theta), y, s * std::sin(theta));
                v.insert(v.end(), {normal.x * 0.5f, normal.y * 0.5f + off, normal.z * 0.5f, normal.x,
                                   normal.y, normal.z});
            }
        }
    }
    const auto rows = static_cast<unsigned>(v.size() / 6 / (segments + 1));
    for (unsigned r = 0; r + 1 < rows; ++r)
        for (unsigned k = 0; k < static_cast<unsigned>(segments); ++k) {
            unsigned a = r * (segments + 1) + k, b = a + segments + 1;
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

// The shape program's per-instance attribute locations (as in kLitVertex): mvp (four columns), model
// (four), normal matrix (three), colour.
constexpr unsigned kMvpAttribute = 2, kModelAttribute = 6, kNormalMatrixAttribute = 10, kColorAttribute = 13,
                   kEndInstanceAttribute = 14;

// Whole window pixels around a rectangle of float coordinates, `margin` wider on each side; far
// off-screen coordinates are held to what an int holds.
GLRenderBackend::PixelRect PixelsAround(float x0, float y0, float x1, float y1, int margin) {
    auto clamp = [](float v) {
        return std::clamp(v, -1e6f, 1e6f);
    };
    return {static_cast<int>(std::floor(clamp(x0))) - margin,
            static_cast<int>(std::floor(clamp(y0))) - margin, static_cast<int>(std::ceil(clamp(x1))) + margin,
            static_cast<int>(std::ceil(clamp(y1))) + margin};
}

std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

GLRenderBackend::GLRenderBackend(const GlyphAtlas& glyphs, std::unique_ptr<PicturePrefetch> prefetch)
    : glyphs_(glyphs)
    , prefetch_(std::move(prefetch)) {
    lit_[0] = MakeLitProgram(false, false);
    uiProgram_ = Link(kUIVertex, kUIFragment, "#version 330 core\n");
    uScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uTexture_ = glGetUniformLocation(uiProgram_, "uTexture");
    glGenBuffers(1, &instanceVbo_);
    baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");

    std::vector<float> v;
    std::vector<unsigned> i;
    BoxShape(v, i);
    box_ = MakeMesh(v, i);
    v.clear(), i.clear();
    RoundShape(v, i, 0.0f);
    sphere_ = MakeMesh(v, i);
    v.clear(), i.clear();
    RoundShape(v, i, 0.5f);
    capsule_ = MakeMesh(v, i);
    v.clear(), i.clear();
    PlaneShape(v, i, 24);
    plane_ = MakeMesh(v, i);
    v.clear(), i.clear();
    PlaneShape(v, i, 1);
    flatPlane_ = MakeMesh(v, i);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The glyphs' pixels are uploaded by the first frame: the game may still be laying out text (and
    // baking glyphs) on another thread while the backend is made.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    uiVertices_.reserve(8192);
    uiBatches_.reserve(64);
    draws_.reserve(1024);
    particles_.reserve(64);
    instances_.reserve(1024 + 64);
    passes_.reserve(8);
    lastUiVertices_.reserve(8192);
    lastUiBatches_.reserve(64);
    lastDraws_.reserve(1024);
    lastParticles_.reserve(64);
    lastPasses_.reserve(8);
}

GLRenderBackend::~GLRenderBackend() {
    for (Mesh* m : {&box_, &sphere_, &capsule_, &plane_, &flatPlane_}) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ebo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteFramebuffers(kBlurSteps, blurFbo_);
    glDeleteTextures(kBlurSteps, blurTex_);
    glDeleteTextures(1, &atlasTexture_);
    for (auto& [path, picture] : pictures_)
        if (picture.id != 0)
            glDeleteTextures(1, &picture.id);
    for (const LitProgram& p : lit_)
        if (p.id != 0)
            glDeleteProgram(p.id);
    glDeleteProgram(uiProgram_);
}

GLRenderBackend::LitProgram GLRenderBackend::MakeLitProgram(bool fog, bool pointLights) {
    LitProgram p;
    std::string prefix = "#version 330 core\n";
    if (fog)
        prefix += "#define FOG 1\n";
    if (pointLights)
        prefix += "#define POINT_LIGHTS 1\n";
    p.id = Link(kLitVertex, kLitFragment, prefix.c_str());
    static constexpr std::pair<int LitProgram::*, const char*> kUniforms[] = {
        {&LitProgram::uAmbient, "uAmbient"},
        {&LitProgram::uLightDir, "uLightDir"},
        {&LitProgram::uLightColor, "uLightColor"},
        {&LitProgram::uPointPos, "uPointPos"},
        {&LitProgram::uPointColor, "uPointColor"},
        {&LitProgram::uPointCount, "uPointCount"},
        {&LitProgram::uFog, "uFog"},
        {&LitProgram::uFogColor, "uFogColor"},
        {&LitProgram::uEye, "uEye"},
    };
    for (const auto& [member, name] : kUniforms)
        p.*member = glGetUniformLocation(p.id, name);
    return p;
}

GLRenderBackend::Mesh GLRenderBackend::MakeMesh(const std::vector<float>& vertices,
                                                const std::vector<unsigned>& indices) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (unsigned a = kMvpAttribute; a < kEndInstanceAttribute; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    PointInstances(0);
    glBindVertexArray(0);
    mesh.count = static_cast<int>(indices.size());
    return mesh;
}

const GLRenderBackend::Mesh& GLRenderBackend::MeshFor(const std::string& name, bool pointLit) const {
    std::string_view n(name);
    if (n.ends_with("Capsule"))
        return capsule_;
    if (n.ends_with("Sphere"))
        return sphere_;
    if (n.ends_with("Plane") || n.ends_with("Quad"))
        return pointLit ? plane_ : flatPlane_;
    return box_;
}

void GLRenderBackend::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    ++frames_;
    clearedThisFrame_ = false;
    blurWanted_ = false;
    poser_.BeginFrame();
    passes_.clear();
    draws_.clear();
    particles_.clear();
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // The clear waits for the frame's views: clearing is a large share of a software renderer's
    // frame, and a camera over the whole window clears it once to its own background.
}

void GLRenderBackend::ClearToBlack() {
    SetScissor(false);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderBackend::DrawView(const RenderView& view) {
    const Camera& camera = *view.camera;
    if (camera.targetTexture)
        return; // render textures have no GL target yet; the screen is what is shown
    // The view is only queued here: the frame's views are drawn together at its end, when it is
    // known which of them lie over the whole window (see DrawViews).
    ViewRect rect = camera.pixelRect();
    ViewPass pass;
    pass.x = static_cast<int>(rect.x);
    pass.y = static_cast<int>(rect.y);
    pass.w = std::max(1, static_cast<int>(rect.width));
    pass.h = std::max(1, static_cast<int>(rect.height));
    pass.background = camera.backgroundColor;
    pass.blur = camera.blur;

    const float aspect = static_cast<float>(pass.w) / static_cast<float>(pass.h);
    glm::mat4 projection =
        camera.orthographic
            ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                              -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane,
                              camera.farClipPlane)
            : glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane,
                                    camera.farClipPlane);
    const Transform& eye = camera.transform();
    glm::mat4 viewMatrix =
        glm::inverse(glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    pass.viewProjection = projection * viewMatrix;

    const RenderSettings settings = view.settings != nullptr ? *view.settings : RenderSettings{};
    pass.fog = settings.fog;
    pass.ambient = glm::vec3(settings.ambientLight);
    bool directional = false;
    for (const Light* light : view.lights) {
        glm::vec3 c = glm::vec3(light->color) * light->intensity;
        if (light->type == LightType::Directional) {
            if (!directional) {
                pass.lightDir = light->transform().forward();
                pass.lightColor = c;
                directional = true;
            }
        } else if (pass.points < kMaxPointLights) {
            glm::vec3 p = light->transform().position();
            std::memcpy(&pass.pointPos[pass.points * 4], &p, sizeof p);
            pass.pointPos[pass.points * 4 + 3] = std::max(light->range, 0.01f);
            std::memcpy(&pass.pointColor[pass.points * 3], &c, sizeof c);
            ++pass.points;
        }
    }
    if (!directional && view.lights.empty())
        pass.lightColor = glm::vec3(0.6f); // a scene without lights still shows its shapes
    pass.lightDir = glm::normalize(pass.lightDir);
    const float fogMode = settings.fogMode == FogMode::Linear        ? 0.0f
                          : settings.fogMode == FogMode::Exponential ? 1.0f
                                                                     : 2.0f;
    pass.fogParams = {fogMode, settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
    pass.fogColor = glm::vec3(settings.fogColor);
    pass.eye = eye.position();

    // Opaque shapes front to back without blending (the depth test then skips hidden fragments, the
    // bulk of a software renderer's work), then translucent ones back to front over them.
    const auto first = static_cast<std::ptrdiff_t>(draws_.size());
    pass.first = draws_.size();
    for (const Renderer* renderer : view.renderers) {
        if (renderer->kind == RendererKind::Particle || renderer->mesh.empty())
            continue;
        glm::vec4 color(0.7f, 0.7f, 0.7f, 1.0f);
        if (const auto material = renderer->sharedMaterial(); material && material->HasProperty("_Color"))
            color = material->color();
        if (color.a <= 0.0f)
            continue;
        const FigurePoser::Placed placed = poser_.Place(*renderer);
        if (placed.glow > 0.0f)
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f, 0.95f, 0.7f), placed.glow), color.a);
        glm::mat4 world = placed.world;
        if (renderer->boundsCenter != glm::vec3(0.0f) || renderer->boundsSize != glm::vec3(1.0f))
            world = glm::scale(glm::translate(world, renderer->boundsCenter), renderer->boundsSize);
        const glm::vec3 offset = glm::vec3(world[3]) - pass.eye;
        const Mesh& mesh = MeshFor(renderer->mesh, pass.points > 0);
        draws_.push_back({glm::dot(offset, offset), &mesh, world, color,
                          static_cast<std::uint32_t>(draws_.size() - pass.first),
                          ScreenBounds(pass, mesh, world)});
    }
    // Ties of depth are broken by the renderers' order, so that a frame that queues the same shapes
    // draws them in the same order.
    const auto translucent = std::partition(draws_.begin() + first, draws_.end(),
                                            [](const ShapeDraw& d) { return d.color.a >= 1.0f; });
    std::sort(draws_.begin() + first, translucent, [](const ShapeDraw& a, const ShapeDraw& b) {
        return a.depth < b.depth || (a.depth == b.depth && a.order < b.order);
    });
    std::sort(translucent, draws_.end(), [](const ShapeDraw& a, const ShapeDraw& b) {
        return a.depth > b.depth || (a.depth == b.depth && a.order < b.order);
    });
    pass.translucent = static_cast<std::size_t>(translucent - draws_.begin());
    pass.end = draws_.size();

    // Particle effects: a shape of diameter 1 scaled to the effect's size, at the renderer's place.
    pass.firstParticle = particles_.size();
    for (const Renderer* renderer : view.renderers) {
        if (renderer->kind != RendererKind::Particle)
            continue;
        const auto* effect = renderer->gameObject().GetComponent<ParticleEffect>();
        if (effect == nullptr || !effect->isActiveAndEnabled() || effect->alpha() <= 0.0f ||
            effect->size() <= 0.0f)
            continue;
        const Mesh& mesh = MeshFor(renderer->mesh, false);
        const glm::mat4 model =
            glm::scale(renderer->transform().localToWorldMatrix(), glm::vec3(effect->size()));
        particles_.push_back({0.0f, &mesh, model, glm::vec4(glm::vec3(effect->color), effect->alpha()),
                              static_cast<std::uint32_t>(particles_.size() - pass.firstParticle),
                              ScreenBounds(pass, mesh, model)});
    }
    pass.endParticle = particles_.size();
    passes_.push_back(pass);
}

bool GLRenderBackend::CoversWindow(const ViewPass& pass) const {
    return pass.x <= 0 && pass.y <= 0 && pass.x + pass.w >= width_ && pass.y + pass.h >= height_;
}

GLRenderBackend::PixelRect GLRenderBackend::ScreenBounds(const ViewPass& pass, const Mesh& mesh,
                                                         const glm::mat4& model) const {
    const PixelRect view{pass.x, pass.y, pass.x + pass.w, pass.y + pass.h};
    // The unit shapes' boxes: the capsule is 2 high, the plane flat.
    const glm::vec3 half(0.5f,
                         &mesh == &capsule_                         ? 1.0f
                         : &mesh == &plane_ || &mesh == &flatPlane_ ? 0.0f
                                                                    : 0.5f,
                         0.5f);
    const glm::mat4 toClip = pass.viewProjection * model;
    glm::vec2 lo(1e30f), hi(-1e30f);
    int beyondFar = 0;
    for (int c = 0; c < 8; ++c) {
        const glm::vec4 corner((c & 1) ? half.x : -half.x, (c & 2) ? half.y : -half.y,
                               (c & 4) ? half.z : -half.z, 1.0f);
        const glm::vec4 clip = toClip * corner;
        // A corner at or behind the eye projects nowhere useful: the shape may cover the whole view.
        if (clip.w <= 1e-4f)
            return view;
        if (clip.z > clip.w)
            ++beyondFar;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (beyondFar == 8)
        return {};
    // Two pixels of margin over the projected box, for the rounding of the rasteriser.
    auto toX = [&](float n) {
        return static_cast<float>(pass.x) + (n * 0.5f + 0.5f) * static_cast<float>(pass.w);
    };
    auto toY = [&](float n) {
        return static_cast<float>(pass.y) + (n * 0.5f + 0.5f) * static_cast<float>(pass.h);
    };
    PixelRect r = PixelsAround(toX(lo.x), toY(lo.y), toX(hi.x), toY(hi.y), 2);
    r = {std::max(r.x0, view.x0), std::max(r.y0, view.y0), std::min(r.x1, view.x1), std::min(r.y1, view.y1)};
    return r.empty() ? PixelRect{} : r;
}

void GLRenderBackend::SetScissor(bool on, int x, int y, int w, int h) {
    if (!partial_) {
        if (on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        return;
    }
    PixelRect r = clip_;
    if (on)
        r = {std::max(r.x0, x), std::max(r.y0, y), std::min(r.x1, x + w), std::min(r.y1, y + h)};
    glEnable(GL_SCISSOR_TEST);
    if (r.empty())
        glScissor(0, 0, 0, 0);
    else
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

// Two or more cameras over the whole window, each drawn over the last with only depth cleared: the
// upper camera's shapes hide the lower's wherever they lie, and a lower camera commonly shows only
// in a strip the upper leaves empty (its sky). Drawn in that order, the lower camera's pixels are
// all shaded and then painted over. Drawn from the top down instead, each camera in a nearer slice
// of the depth range than the ones below it, a lower camera's fragments fail the depth test wherever
// an upper one has drawn, and are shaded only where it shows. Translucent shapes, glowing particles
// and blurs blend with what lies below them, so cameras above the lowest with any of them keep the
// bottom-up order.
bool GLRenderBackend::TopDownViews() const {
    if (passes_.size() < 2)
        return false;
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        const ViewPass& pass = passes_[i];
        if (!CoversWindow(pass) || pass.blur.active())
            return false;
        if (i > 0 && (pass.translucent != pass.end || pass.firstParticle != pass.endParticle))
            return false;
    }
    return true;
}

void GLRenderBackend::UploadInstances() {
    instances_.resize(draws_.size() + particles_.size());
    auto place = [&](const ViewPass& pass, const ShapeDraw& d, ShapeInstance& to) {
        to.mvp = pass.viewProjection * d.model;
        to.model = d.model;
        to.normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        to.color = d.color;
    };
    for (const ViewPass& pass : passes_) {
        for (std::size_t i = pass.first; i < pass.end; ++i)
            place(pass, draws_[i], instances_[i]);
        for (std::size_t i = pass.firstParticle; i < pass.endParticle; ++i)
            place(pass, particles_[i], instances_[draws_.size() + i]);
    }
    if (instances_.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(ShapeInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GLRenderBackend::PointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(ShapeInstance));
    const std::size_t base = first * sizeof(ShapeInstance);
    auto at = [base](std::size_t offset) {
        return reinterpret_cast<const void*>(base + offset);
    };
    for (unsigned c = 0; c < 4; ++c) {
        glVertexAttribPointer(kMvpAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(ShapeInstance, mvp) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(ShapeInstance, model) + c * sizeof(glm::vec4)));
    }
    for (unsigned c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalMatrixAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(ShapeInstance, normalMatrix) + c * sizeof(glm::vec3)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ShapeInstance, color)));
}

void GLRenderBackend::DrawInstances(const Mesh& mesh, std::size_t first, std::size_t count) {
    if (baseInstance_) {
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                                            static_cast<GLsizei>(count), static_cast<GLuint>(first));
        return;
    }
    // Without base instances the attributes are pointed at the run's first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    PointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void GLRenderBackend::DrawViews() {
    if (passes_.empty())
        return;
    clearedThisFrame_ = true;
    if (TopDownViews()) {
        const ViewPass& lowest = passes_.front();
        SetScissor(false);
        glClearColor(lowest.background.r, lowest.background.g, lowest.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The slices touch without overlapping: a hair of the range lies between them, so that a
        // shape on an upper camera's far plane still hides the camera below.
        const double slice = 1.0 / static_cast<double>(passes_.size());
        constexpr double kGap = 1.0 / (1 << 16);
        for (std::size_t k = passes_.size(); k-- > 0;) {
            const auto nearer = static_cast<double>(passes_.size() - 1 - k);
            glDepthRange(nearer * slice, k == 0 ? 1.0 : (nearer + 1.0) * slice - kGap);
            const ViewPass& pass = passes_[k];
            glViewport(pass.x, pass.y, pass.w, pass.h);
            DrawPass(pass);
        }
        glDepthRange(0.0, 1.0);
        return;
    }
    bool cleared = false;
    for (const ViewPass& pass : passes_) {
        // The first camera of the frame (the lowest depth) clears to its background, the rest of the
        // window to black when it covers only part; cameras drawn over it keep the picture and clear
        // only depth.
        const bool wholeWindow = CoversWindow(pass);
        if (!cleared && !wholeWindow)
            ClearToBlack();
        glViewport(pass.x, pass.y, pass.w, pass.h);
        if (!wholeWindow)
            SetScissor(true, pass.x, pass.y, pass.w, pass.h);
        else
            SetScissor(false);
        if (!cleared) {
            cleared = true;
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        SetScissor(false);
        DrawPass(pass);
        if (pass.blur.active())
            BlurView(pass.x, pass.y, pass.w, pass.h, pass.blur);
    }
}

void GLRenderBackend::DrawPass(const ViewPass& pass) {
    LitProgram& lit = lit_[(pass.fog ? 1 : 0) | (pass.points > 0 ? 2 : 0)];
    if (lit.id == 0)
        lit = MakeLitProgram(pass.fog, pass.points > 0);
    glUseProgram(lit.id);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);

    glUniform3fv(lit.uAmbient, 1, glm::value_ptr(pass.ambient));
    glUniform3fv(lit.uLightDir, 1, glm::value_ptr(pass.lightDir));
    glUniform3fv(lit.uLightColor, 1, glm::value_ptr(pass.lightColor));
    glUniform4fv(lit.uPointPos, kMaxPointLights, pass.pointPos);
    glUniform3fv(lit.uPointColor, kMaxPointLights, pass.pointColor);
    glUniform1i(lit.uPointCount, pass.points);
    glUniform4fv(lit.uFog, 1, glm::value_ptr(pass.fogParams));
    glUniform3fv(lit.uFogColor, 1, glm::value_ptr(pass.fogColor));
    glUniform3fv(lit.uEye, 1, glm::value_ptr(pass.eye));

    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shapes next to each other in the drawing order, of one mesh and drawn under one state, are
    // one run: one draw call of their instances, which keeps their order.
    const Mesh* bound = nullptr;
    const Mesh* runMesh = nullptr;
    std::size_t runFirst = 0, runCount = 0;
    auto flush = [&] {
        if (runCount == 0)
            return;
        if (runMesh != bound) {
            bound = runMesh;
            glBindVertexArray(bound->vao);
        }
        DrawInstances(*bound, runFirst, runCount);
        runCount = 0;
    };
    auto add = [&](const ShapeDraw& d, std::size_t instance) {
        if (runCount > 0 && (d.mesh != runMesh || instance != runFirst + runCount))
            flush();
        if (runCount == 0) {
            runMesh = d.mesh;
            runFirst = instance;
        }
        ++runCount;
    };
    // Opaque closed shapes skip their far sides (half their triangles, and the pixels of the far
    // side that would be shaded before the near side covers them); a mirroring transform turns the
    // winding over. Planes and translucent shapes keep both sides.
    bool culling = false;
    unsigned frontFace = 0;
    // A partial redraw skips the shapes that lie wholly outside what it redraws.
    auto outside = [&](const ShapeDraw& d) {
        return d.bounds.empty() || (partial_ && !d.bounds.Overlaps(clip_));
    };
    for (std::size_t i = pass.first; i < pass.end; ++i) {
        const ShapeDraw& d = draws_[i];
        if (i == pass.translucent) {
            flush();
            glEnable(GL_BLEND);
        }
        if (outside(d))
            continue;
        const bool cull = i < pass.translucent && d.mesh != &plane_ && d.mesh != &flatPlane_;
        // The winding matters only to culled shapes; the others keep the one set.
        const unsigned face = !cull                                         ? frontFace
                              : glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW
                                                                            : GL_CW;
        if (cull != culling || face != frontFace) {
            flush();
            if (cull != culling) {
                culling = cull;
                if (cull)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            }
            if (face != frontFace) {
                frontFace = face;
                glFrontFace(face);
            }
        }
        add(d, i);
    }
    flush();
    // Particle effects glow: unlit (full ambient light, no lamps, so the lit program shows their colour
    // as it is), translucent at the effect's opacity and added onto what lies behind them, which needs
    // no sorting; they test depth but write none, so they never hide each other.
    if (pass.firstParticle != pass.endParticle) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        glUniform3f(lit.uAmbient, 1.0f, 1.0f, 1.0f);
        glUniform3f(lit.uLightColor, 0.0f, 0.0f, 0.0f);
        glUniform1i(lit.uPointCount, 0);
        for (std::size_t i = pass.firstParticle; i < pass.endParticle; ++i)
            if (!outside(particles_[i]))
                add(particles_[i], draws_.size() + i);
        flush();
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GLRenderBackend::BlurView(int x, int y, int w, int h, const CameraBlurEffect& blur) {
    // Only while a blur is asked for, and at reduced size: the picture goes down the halving chain
    // of the blurred backdrop and is stretched back once, so the full-size work is two blits.
    if (EnsureBlurChain() == 0)
        return;
    const int halvings = std::clamp(blur.downsample + blur.iterations - 1, 1, kBlurSteps);
    int cw = w, ch = h;
    unsigned from = 0;
    int fx = x, fy = y;
    for (int i = 0; i < halvings; ++i) {
        const int nw = std::max(1, cw / 2), nh = std::max(1, ch / 2);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurFbo_[i]);
        glBlitFramebuffer(fx, fy, fx + cw, fy + ch, 0, 0, nw, nh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        from = blurFbo_[i];
        fx = fy = 0;
        cw = nw;
        ch = nh;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, cw, ch, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderBackend::SetRetainedBackBuffer(bool retained) {
    retained_ = retained;
    invalidated_ = true;
}

void GLRenderBackend::EndFrame() {
    QueueUI();
    FindDamage();
    invalidated_ = false;
    if (damageCount_ == 0) {
        ++unchangedFrames_;
    } else {
        if (glyphs_.dirty() || !glyphsUploaded_) {
            glyphsUploaded_ = true;
            glBindTexture(GL_TEXTURE_2D, atlasTexture_);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, GL_RED,
                            GL_UNSIGNED_BYTE, glyphs_.pixels().data());
            const_cast<GlyphAtlas&>(glyphs_).ClearDirty();
        }
        UploadUI();
        UploadInstances();
        const PixelRect whole{0, 0, width_, height_};
        for (int i = 0; i < damageCount_; ++i) {
            clip_ = damage_[i];
            partial_ = !(clip_ == whole);
            redrawnPixels_ += static_cast<double>(clip_.x1 - clip_.x0) * (clip_.y1 - clip_.y0);
            clearedThisFrame_ = false;
            DrawViews();
            if (!clearedThisFrame_) {
                clearedThisFrame_ = true;
                ClearToBlack();
            }
            glViewport(0, 0, width_, height_);
            if (blurWanted_)
                TakeBlurredScreen();
            DrawUI();
        }
        partial_ = false;
        SetScissor(false);
    }
    lastPasses_.swap(passes_);
    lastDraws_.swap(draws_);
    lastParticles_.swap(particles_);
    lastUiVertices_.swap(uiVertices_);
    lastUiBatches_.swap(uiBatches_);
    lastWidth_ = width_;
    lastHeight_ = height_;
    blurWantedBefore_ = blurWanted_;
}

void GLRenderBackend::AddDamage(PixelRect r) {
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width_), std::min(r.y1, height_)};
    if (r.empty())
        return;
    auto join = [](const PixelRect& a, const PixelRect& b) {
        return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                         std::max(a.y1, b.y1)};
    };
    auto area = [](const PixelRect& a) {
        return static_cast<long>(a.x1 - a.x0) * (a.y1 - a.y0);
    };
    for (;;) {
        // Rectangles that meet or touch become one (which may then meet another).
        bool joined = false;
        for (int i = 0; i < damageCount_ && !joined; ++i) {
            const PixelRect d = damage_[i];
            if (d.x0 <= r.x1 && r.x0 <= d.x1 && d.y0 <= r.y1 && r.y0 <= d.y1) {
                r = join(r, d);
                damage_[i] = damage_[--damageCount_];
                joined = true;
            }
        }
        if (joined)
            continue;
        if (damageCount_ < kMaxDamage) {
            damage_[damageCount_++] = r;
            return;
        }
        // Too many: the new one joins the rectangle it grows least.
        int best = 0;
        long growth = 0;
        for (int i = 0; i < damageCount_; ++i) {
            const long g = area(join(damage_[i], r)) - area(damage_[i]);
            if (i == 0 || g < growth) {
                best = i;
                growth = g;
            }
        }
        r = join(r, damage_[best]);
        damage_[best] = damage_[--damageCount_];
    }
}

void GLRenderBackend::FindDamage() {
    const PixelRect whole{0, 0, width_, height_};
    damageCount_ = 0;
    // Drawn whole: without a kept back buffer, on the first frame, after a resize or an uncovering,
    // when glyphs were baked (the atlas the labels read changed) and around blurs, which read the
    // whole screen.
    if (!retained_ || invalidated_ || width_ != lastWidth_ || height_ != lastHeight_ || glyphs_.dirty() ||
        !glyphsUploaded_ || blurWanted_ || blurWantedBefore_ || passes_.size() != lastPasses_.size() ||
        uiBatches_.size() != lastUiBatches_.size()) {
        AddDamage(whole);
        return;
    }
    // Shapes and particles compared in their drawing order: a change anywhere marks where the shape
    // drew and where it draws now.
    auto compare = [&](const std::vector<ShapeDraw>& now, std::size_t from, std::size_t to,
                       const std::vector<ShapeDraw>& before, std::size_t beforeFrom, std::size_t beforeTo,
                       const PixelRect& view) {
        if (to - from != beforeTo - beforeFrom) {
            AddDamage(view);
            return;
        }
        for (std::size_t i = 0; i < to - from; ++i)
            if (!(now[from + i] == before[beforeFrom + i])) {
                AddDamage(now[from + i].bounds);
                AddDamage(before[beforeFrom + i].bounds);
            }
    };
    for (std::size_t k = 0; k < passes_.size(); ++k) {
        const ViewPass& now = passes_[k];
        const ViewPass& before = lastPasses_[k];
        // The camera, its lights and fog, and where its shapes start: the same, or the view is
        // redrawn whole.
        ViewPass a = now, b = before;
        a.first = a.translucent = a.end = a.firstParticle = a.endParticle = 0;
        b.first = b.translucent = b.end = b.firstParticle = b.endParticle = 0;
        if (!(a == b) || now.blur.active() ||
            now.translucent - now.first != before.translucent - before.first) {
            damageCount_ = 0;
            AddDamage(whole);
            return;
        }
        const PixelRect view{now.x, now.y, now.x + now.w, now.y + now.h};
        compare(draws_, now.first, now.end, lastDraws_, before.first, before.end, view);
        compare(particles_, now.firstParticle, now.endParticle, lastParticles_, before.firstParticle,
                before.endParticle, view);
    }
    // The UI: the same batches (clip and picture), and within each the quads compared six vertices
    // at a time; a batch that grew or shrank is redrawn wherever it drew or draws.
    for (std::size_t k = 0; k < uiBatches_.size(); ++k) {
        const UIBatch& now = uiBatches_[k];
        const UIBatch& before = lastUiBatches_[k];
        if (!(now.scissor == before.scissor) || now.texture != before.texture) {
            damageCount_ = 0;
            AddDamage(whole);
            return;
        }
        if (now.count != before.count) {
            AddDamage(now.bounds);
            AddDamage(before.bounds);
            continue;
        }
        for (int q = 0; q < now.count; q += 6)
            if (!std::equal(uiVertices_.begin() + now.first + q, uiVertices_.begin() + now.first + q + 6,
                            lastUiVertices_.begin() + before.first + q)) {
                AddDamage(VertexBounds(uiVertices_, now.first + q, 6));
                AddDamage(VertexBounds(lastUiVertices_, before.first + q, 6));
            }
    }
}

void GLRenderBackend::QueueUI() {
    // Every panel's widgets are queued first, in batches of one clip rectangle and one picture; the
    // frame's vertices then go up in one upload and the batches are drawn in order.
    uiBatches_.clear();
    uiVertices_.clear();
    batchScissor_ = {};
    batchTexture_ = atlasTexture_;
    picture_ = 0;
    const auto& cameras = UICamera::list();
    // Highest depth first in the list: draw the lowest first so the top camera ends on top.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const UICamera& camera = **it;
        for (const UIPanel* panel : UIPanel::list()) {
            if (((camera.cullingMask >> panel->gameObject().layer()) & 1u) == 0)
                continue;
            DrawPanel(camera, *panel);
        }
    }
    // The advertising stand-in's banner and full-screen advert lie above every panel, unclipped.
    if (!(batchScissor_ == Scissor{})) {
        CloseBatch();
        batchScissor_ = {};
    }
    DrawAdverts();
    CloseBatch();
}

void GLRenderBackend::UploadUI() {
    if (uiVertices_.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UIVertex)),
                 uiVertices_.data(), GL_STREAM_DRAW);
}

GLRenderBackend::PixelRect GLRenderBackend::VertexBounds(const std::vector<UIVertex>& vertices, int first,
                                                         int count) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = first; i < first + count; ++i) {
        x0 = std::min(x0, vertices[i].x);
        y0 = std::min(y0, vertices[i].y);
        x1 = std::max(x1, vertices[i].x);
        y1 = std::max(y1, vertices[i].y);
    }
    return PixelsAround(x0, y0, x1, y1, 1);
}

void GLRenderBackend::DrawUI() {
    if (uiBatches_.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    unsigned bound = ~0u;
    for (const UIBatch& batch : uiBatches_) {
        // A partial redraw skips the batches that lie wholly outside what it redraws.
        if (partial_ && !batch.bounds.Overlaps(clip_))
            continue;
        SetScissor(batch.scissor.on, batch.scissor.x, batch.scissor.y, batch.scissor.w, batch.scissor.h);
        if (batch.texture != bound) {
            bound = batch.texture;
            glBindTexture(GL_TEXTURE_2D, bound);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// The advertising service's stand-in has no network to show adverts from: its banner is a strip at the
// bottom of the window and a full-screen advert a panel above everything with the seconds it has left.
void GLRenderBackend::DrawAdverts() {
    const ads::AdService& service = ads::AdService::Instance();
    ads::AdShowing showing;
    const bool fullScreen = service.showing(&showing);
    const bool banner = service.bannerVisible();
    if (!fullScreen && !banner) {
        return;
    }
    const glm::vec2 o(0.0f), ex(1.0f, 0.0f), ey(0.0f, 1.0f);
    const glm::vec4 white(0.5f / GlyphAtlas::kAtlasSize);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    auto text = [&](const std::string& line, float centerX, float baseline, float size, glm::vec4 color) {
        const float scale = size / GlyphAtlas::kBakeSize;
        float width = 0.0f;
        for (char c : line) {
            width += glyphs_.Get(static_cast<unsigned char>(c)).advance * scale;
        }
        const float inv = 1.0f / GlyphAtlas::kAtlasSize;
        float penX = centerX - width * 0.5f;
        for (char c : line) {
            const GlyphAtlas::Glyph& g = glyphs_.Get(static_cast<unsigned char>(c));
            if (g.w > 0) {
                const float gx = penX + g.offsetX * scale, gy = baseline - g.offsetY * scale;
                Quad(o, ex, ey, gx, gy - g.h * scale, gx + g.w * scale, gy,
                     {g.x * inv, g.y * inv, (g.x + g.w) * inv, (g.y + g.h) * inv}, color);
            }
            penX += g.advance * scale;
        }
    };
    if (banner) {
        Quad(o, ex, ey, 0.0f, 0.0f, w, 56.0f, white, {0.10f, 0.12f, 0.18f, 0.95f});
        text("ADVERT (test banner)", w * 0.5f, 20.0f, 24.0f, {0.9f, 0.9f, 0.6f, 1.0f});
    }
    if (fullScreen) {
        Quad(o, ex, ey, 0.0f, 0.0f, w, h, white, {0.0f, 0.0f, 0.0f, 0.85f});
        Quad(o, ex, ey, w * 0.2f, h * 0.3f, w * 0.8f, h * 0.7f, white, {0.16f, 0.2f, 0.32f, 1.0f});
        const bool video = showing.format == ads::AdFormat::Rewarded;
        text(video ? "ADVERT (test video)" : "ADVERT (test interstitial)", w * 0.5f, h * 0.55f, 40.0f,
             {1.0f, 1.0f, 1.0f, 1.0f});
        const int seconds = static_cast<int>(std::ceil(showing.secondsLeft));
        text("closes in " + std::to_string(seconds) + " s", w * 0.5f, h * 0.42f, 28.0f,
             {0.8f, 0.85f, 1.0f, 1.0f});
    }
}

void GLRenderBackend::CloseBatch() {
    const auto end = static_cast<GLsizei>(uiVertices_.size());
    const GLsizei first = uiBatches_.empty() ? 0 : uiBatches_.back().first + uiBatches_.back().count;
    if (end <= first)
        return;
    uiBatches_.push_back(
        {first, end - first, batchScissor_, batchTexture_, VertexBounds(uiVertices_, first, end - first)});
}

void GLRenderBackend::DrawPanel(const UICamera& camera, const UIPanel& panel) {
    Scissor scissor;
    if (panel.hasClipping()) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& corner : panel.worldCorners()) {
            glm::vec2 s = camera.WorldToScreenPoint(corner);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        scissor = {true, static_cast<int>(lo.x), static_cast<int>(lo.y),
                   std::max(0, static_cast<int>(hi.x - lo.x)), std::max(0, static_cast<int>(hi.y - lo.y))};
    }
    if (!(scissor == batchScissor_)) {
        CloseBatch();
        batchScissor_ = scissor;
    }
    for (const UIWidget* widget : panel.drawList()) {
        if (!widget->isVisible())
            continue;
        const float alpha = widget->finalAlpha();
        if (alpha <= 0.0f)
            continue;
        DrawWidget(camera, *widget, alpha);
    }
}

void GLRenderBackend::Quad(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, float x0, float y0, float x1, float y1,
                           glm::vec4 uv, glm::vec4 color, bool picture) {
    const unsigned texture = picture ? picture_ : atlasTexture_;
    if (texture != batchTexture_) {
        CloseBatch(); // what is queued was meant for the texture before
        batchTexture_ = texture;
    }
    auto at = [&](float x, float y, float u, float v) {
        glm::vec2 p = o + ex * x + ey * y;
        uiVertices_.push_back({p.x, p.y, u, v, color.r, color.g, color.b, color.a});
    };
    at(x0, y0, uv.x, uv.w);
    at(x1, y0, uv.z, uv.w);
    at(x1, y1, uv.z, uv.y);
    at(x0, y0, uv.x, uv.w);
    at(x1, y1, uv.z, uv.y);
    at(x0, y1, uv.x, uv.y);
}

void GLRenderBackend::DrawWidget(const UICamera& camera, const UIWidget& widget, float alpha) {
    const Transform& t = widget.transform();
    const glm::vec2 o = camera.WorldToScreenPoint(t.TransformPoint(glm::vec3(0.0f)));
    const glm::vec2 ex = camera.WorldToScreenPoint(t.TransformPoint(glm::vec3(1, 0, 0))) - o;
    const glm::vec2 ey = camera.WorldToScreenPoint(t.TransformPoint(glm::vec3(0, 1, 0))) - o;
    const auto corners = widget.localCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    glm::vec4 color = widget.color();
    color.a = alpha;
    const glm::vec4 white(0.5f / GlyphAtlas::kAtlasSize, 0.5f / GlyphAtlas::kAtlasSize,
                          0.5f / GlyphAtlas::kAtlasSize, 0.5f / GlyphAtlas::kAtlasSize);

    if (const auto* label = dynamic_cast<const UILabel*>(&widget)) {
        const UITextLayout& layout = label->layout();
        const std::string& text = label->processedText();
        const auto& runs = label->colorRuns();
        float scale = static_cast<float>(label->fontSize()) / GlyphAtlas::kBakeSize;
        const glm::vec2 printed = layout.printedSize;
        // Text that overflows its box is drawn smaller to fit.
        if (label->overflow() == UILabel::Overflow::ShrinkContent && printed.x > 0 && printed.y > 0) {
            float fit = std::min((x1 - x0) / printed.x, (y1 - y0) / printed.y);
            if (fit < 1.0f)
                scale *= fit;
        }
        const float unitScale = scale * GlyphAtlas::kBakeSize / static_cast<float>(label->fontSize());
        const float lineHeight = glyphs_.LineHeight(label->fontSize()) * unitScale + label->spacingY;
        const glm::vec2 pivot = PivotOffset(widget.pivot());
        float penY = y1 - glyphs_.ascent() * scale;
        if (pivot.y == 0.5f)
            penY -= ((y1 - y0) - printed.y * unitScale) * 0.5f;
        else if (pivot.y == 0.0f)
            penY -= (y1 - y0) - printed.y * unitScale;
        const float inv = 1.0f / GlyphAtlas::kAtlasSize;
        for (const auto& line : layout.lines) {
            float penX = x0 + ((x1 - x0) - line.width * unitScale) * pivot.x;
            std::size_t i = line.start;
            const std::size_t end = line.start + line.length;
            while (i < end) {
                const std::size_t at = i;
                const char32_t cp = DecodeUtf8At(text, i);
                if (i == at)
                    ++i;
                glm::vec4 c = color;
                for (const auto& run : runs)
                    if (at >= run.start && at < run.start + run.length) {
                        c = run.color;
                        c.a *= alpha;
                    }
                const GlyphAtlas::Glyph& g = glyphs_.Get(cp);
                if (g.w > 0) {
                    float gx = penX + g.offsetX * scale, gy = penY - g.offsetY * scale;
                    Quad(o, ex, ey, gx, gy - g.h * scale, gx + g.w * scale, gy,
                         {g.x * inv, g.y * inv, (g.x + g.w) * inv, (g.y + g.h) * inv}, c);
                }
                penX += g.advance * scale + label->spacingX;
            }
            penY -= lineHeight;
        }
        return;
    }

    if (const auto* sprite = dynamic_cast<const UISprite*>(&widget)) {
        if (DrawAtlasSprite(o, ex, ey, *sprite, {x0, y0, x1, y1}, color))
            return;
        // No atlas or no such sprite in it: a flat shape whose shade comes from the sprite's name,
        // with a darker rim.
        if (sprite->type() == UISprite::Type::Filled) {
            const float fill = std::clamp(sprite->fillAmount(), 0.0f, 1.0f);
            if (sprite->fillDirection() == UISprite::FillDirection::Horizontal)
                x1 = x0 + (x1 - x0) * fill;
            else
                y1 = y0 + (y1 - y0) * fill;
            if (fill <= 0.0f)
                return;
        }
        const std::uint32_t h = Hash(sprite->spriteName());
        const float shade = 0.75f + 0.25f * static_cast<float>(h % 101u) / 100.0f;
        glm::vec4 fill(color.r * shade, color.g * shade, color.b * shade, color.a);
        glm::vec4 rim(color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a);
        const float border = std::min(2.0f, std::min(x1 - x0, y1 - y0) * 0.25f);
        Quad(o, ex, ey, x0, y0, x1, y1, white, rim);
        Quad(o, ex, ey, x0 + border, y0 + border, x1 - border, y1 - border, white, fill);
        return;
    }
    if (const auto* texture = dynamic_cast<const UITexture*>(&widget)) {
        // A blurred backdrop: the part of the blurred screen its material's window names.
        if (const Material* material = texture->material().get();
            material != nullptr && material->GetRenderTexture("_MainTex") != nullptr) {
            const unsigned blurred = BlurredScreen();
            if (blurred != 0) {
                UsePicture(blurred);
                const glm::vec2 from = material->GetTextureOffset("_MainTex");
                const glm::vec2 span = material->GetTextureScale("_MainTex");
                glm::vec4 tint = material->GetColor("_Color");
                tint.a *= alpha;
                // The copy's rows run bottom first, as the UI's y does.
                Quad(o, ex, ey, x0, y0, x1, y1, {from.x, from.y + span.y, from.x + span.x, from.y}, tint,
                     true);
            }
            return;
        }
        const Picture* picture =
            texture->mainTexture() ? &PictureFor(texture->mainTexture()->path()) : nullptr;
        if (picture != nullptr && picture->id != 0) {
            UsePicture(picture->id);
            const glm::vec4 r = texture->uvRect; // x, y from the bottom, width, height
            Quad(o, ex, ey, x0, y0, x1, y1, {r.x, 1.0f - (r.y + r.w), r.x + r.z, 1.0f - r.y}, color, true);
            return;
        }
        // No picture: the stand-in sprite when one is named, else nothing (never a blank square).
        if (!texture->fallbackSprite().empty())
            DrawAtlasCell(o, ex, ey, texture->fallbackAtlas(), texture->fallbackSprite(), {x0, y0, x1, y1},
                          color);
        return;
    }
    // Textures without pixels and other widgets: a flat rectangle in the widget's colour.
    Quad(o, ex, ey, x0, y0, x1, y1, white, color);
}

unsigned GLRenderBackend::EnsureBlurChain() {
    if (width_ <= 0 || height_ <= 0)
        return 0;
    if (blurWidth_ != width_ || blurHeight_ != height_) {
        glDeleteFramebuffers(kBlurSteps, blurFbo_);
        glDeleteTextures(kBlurSteps, blurTex_);
        glGenFramebuffers(kBlurSteps, blurFbo_);
        glGenTextures(kBlurSteps, blurTex_);
        for (int i = 0; i < kBlurSteps; ++i) {
            glBindTexture(GL_TEXTURE_2D, blurTex_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, width_ >> (i + 1)),
                         std::max(1, height_ >> (i + 1)), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTex_[i], 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        blurWidth_ = width_;
        blurHeight_ = height_;
    }
    return blurFbo_[0];
}

unsigned GLRenderBackend::BlurredScreen() {
    if (EnsureBlurChain() == 0)
        return 0;
    blurWanted_ = true;
    return blurTex_[kBlurSteps - 1];
}

void GLRenderBackend::TakeBlurredScreen() {
    // Each halving averages 2 x 2 pixels: four of them blur the screen over 16 pixels.
    glDisable(GL_SCISSOR_TEST);
    int w = width_, h = height_;
    unsigned from = 0;
    for (int i = 0; i < kBlurSteps; ++i) {
        const int nw = std::max(1, width_ >> (i + 1)), nh = std::max(1, height_ >> (i + 1));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurFbo_[i]);
        glBlitFramebuffer(0, 0, w, h, 0, 0, nw, nh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        from = blurFbo_[i];
        w = nw;
        h = nh;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const GLRenderBackend::Picture& GLRenderBackend::PictureFor(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end())
        return it->second;
    std::optional<DecodedPicture> ahead = prefetch_ ? prefetch_->Take(path) : std::nullopt;
    const DecodedPicture decoded =
        ahead ? std::move(*ahead) : DecodePicture(Engine::Current().contentRoot(), path);
    Picture picture;
    if (decoded.pixels) {
        glGenTextures(1, &picture.id);
        glBindTexture(GL_TEXTURE_2D, picture.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, decoded.width, decoded.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     decoded.pixels.get());
        picture.width = decoded.width;
        picture.height = decoded.height;
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    } else {
        std::fprintf(stderr, "qorn: cannot read the picture %s.png (%s)\n", path.c_str(),
                     decoded.error.c_str());
    }
    return pictures_.emplace(path, picture).first->second;
}

void GLRenderBackend::UsePicture(unsigned id) {
    picture_ = id;
}

const UIAtlasSprite* GLRenderBackend::BindAtlasCell(std::string_view atlasName, std::string_view spriteName,
                                                    float& iw, float& ih) {
    const std::shared_ptr<const UIAtlas> atlas = UIAtlas::Find(atlasName);
    const UIAtlasSprite* cell = atlas ? atlas->Sprite(spriteName) : nullptr;
    if (cell == nullptr)
        return nullptr;
    const Picture& picture = PictureFor(atlas->texturePath());
    if (picture.id == 0)
        return nullptr;
    UsePicture(picture.id);
    iw = 1.0f / static_cast<float>(atlas->width());
    ih = 1.0f / static_cast<float>(atlas->height());
    return cell; // the atlas stays in the engine's asset cache, and its cells with it
}

bool GLRenderBackend::DrawAtlasCell(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, std::string_view atlasName,
                                    std::string_view spriteName, glm::vec4 rect, glm::vec4 color) {
    float iw = 0.0f, ih = 0.0f;
    const UIAtlasSprite* cell = BindAtlasCell(atlasName, spriteName, iw, ih);
    if (cell == nullptr)
        return false;
    Quad(o, ex, ey, rect.x, rect.y, rect.z, rect.w,
         {static_cast<float>(cell->x) * iw, static_cast<float>(cell->y) * ih,
          static_cast<float>(cell->x + cell->width) * iw, static_cast<float>(cell->y + cell->height) * ih},
         color, 1.0f);
    return true;
}

bool GLRenderBackend::DrawAtlasSprite(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, const UISprite& sprite,
                                      glm::vec4 rect, glm::vec4 color) {
    float iw = 0.0f, ih = 0.0f;
    const UIAtlasSprite* cell = BindAtlasCell(sprite.atlas(), sprite.spriteName(), iw, ih);
    if (cell == nullptr)
        return false;
    // Texture v runs down from the picture's top row.
    float u0 = static_cast<float>(cell->x) * iw, u1 = static_cast<float>(cell->x + cell->width) * iw;
    float vTop = static_cast<float>(cell->y) * ih, vBottom = static_cast<float>(cell->y + cell->height) * ih;
    float x0 = rect.x, y0 = rect.y, x1 = rect.z, y1 = rect.w;
    // Nine parts: the widget's own border, else the atlas's; each side at most half the rectangle.
    auto sliced = [&](float sx0, float sy0, float sx1, float sy1) {
        const glm::vec4 px = cell->border;
        const glm::vec4 units = sprite.border != glm::vec4(0.0f) ? sprite.border : px;
        const float l = std::min(units.x, (sx1 - sx0) * 0.5f), r = std::min(units.z, (sx1 - sx0) * 0.5f);
        const float b = std::min(units.y, (sy1 - sy0) * 0.5f), t = std::min(units.w, (sy1 - sy0) * 0.5f);
        const float xs[4] = {sx0, sx0 + l, sx1 - r, sx1};
        const float ys[4] = {sy0, sy0 + b, sy1 - t, sy1};
        const float us[4] = {u0, u0 + px.x * iw, u1 - px.z * iw, u1};
        const float vs[4] = {vBottom, vBottom - px.y * ih, vTop + px.w * ih, vTop};
        // A hollow sprite's middle would only blend transparent texels: its pixels are skipped.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j] && !(cell->hollow && i == 1 && j == 1))
                    Quad(o, ex, ey, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j + 1], us[i + 1], vs[j]},
                         color, true);
    };
    switch (sprite.type()) {
    case UISprite::Type::Filled: {
        const float fill = std::clamp(sprite.fillAmount(), 0.0f, 1.0f);
        if (fill <= 0.0f)
            return true;
        // A sprite with a border (a bar's rounded ends) keeps its ends and shortens between them; one
        // without shows the filled part of its picture.
        const bool keepEnds = cell->border != glm::vec4(0.0f);
        if (sprite.fillDirection() == UISprite::FillDirection::Horizontal) {
            if (sprite.invert()) {
                x0 = x1 - (x1 - x0) * fill;
                if (!keepEnds)
                    u0 = u1 - (u1 - u0) * fill;
            } else {
                x1 = x0 + (x1 - x0) * fill;
                if (!keepEnds)
                    u1 = u0 + (u1 - u0) * fill;
            }
        } else { // vertical and the radial fills rise from the bottom
            y1 = y0 + (y1 - y0) * fill;
            if (!keepEnds)
                vTop = vBottom - (vBottom - vTop) * fill;
        }
        if (keepEnds)
            sliced(x0, y0, x1, y1);
        else
            Quad(o, ex, ey, x0, y0, x1, y1, {u0, vTop, u1, vBottom}, color, true);
        return true;
    }
    case UISprite::Type::Sliced:
        sliced(x0, y0, x1, y1);
        return true;
    case UISprite::Type::Simple:
        break;
    }
    Quad(o, ex, ey, x0, y0, x1, y1, {u0, vTop, u1, vBottom}, color, true);
    return true;
}

bool GLRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgb, int& width, int& height) const {
    width = width_;
    height = height_;
    if (width <= 0 || height <= 0)
        return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    rgb.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgb[static_cast<std::size_t>(y) * row],
                    &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
    return true;
}

} // namespace engine
