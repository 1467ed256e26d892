#pragma once

// Draws the render pass with OpenGL 3.3 core: every renderer as the grey-box primitive its mesh names
// ("Primitive/Box|Capsule|Sphere|Plane"; anything else a box), coloured by its material's "_Color",
// lit by the view's lights and the scene's ambient light, fogged by its fog; presented actors are posed
// as jointed figures by the clips they play (FigurePoser). After the cameras, every UI camera draws its
// panels: sprites, fills, textures and labels, each panel cut to its clip rectangle.
//
// Where the window keeps its back buffer from frame to frame (SetRetainedBackBuffer), a frame redraws
// only the rectangles where it differs from the frame before: what it queues (views, shapes,
// particles, UI vertices) is compared with what the last frame drew, and the screen bounds of what
// changed, before and after, gathered in a few rectangles, are each cleared and drawn again under a
// scissor. Everything outside them is the last frame's pixels, which the same draws would give again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/desktop/Figure.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/PicturePrefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"

namespace engine {

struct UIAtlasSprite;
class UIPanel;
class UISprite;
class UIWidget;
class UICamera;

class GLRenderBackend final : public RenderBackend {
public:
    // Needs a current GL 3.3 core context. Reads nothing of the glyphs or the scene until its first
    // frame, so it may be made while the game runs frames on another thread. Pictures named in
    // `prefetch` are taken from it when first drawn.
    explicit GLRenderBackend(const GlyphAtlas& glyphs, std::unique_ptr<PicturePrefetch> prefetch = nullptr);
    ~GLRenderBackend() override;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view) override;
    void EndFrame() override;

    // Reads the finished frame back (RGB, top row first) before the buffers swap.
    bool ReadPixels(std::vector<std::uint8_t>& rgb, int& width, int& height) const override;
    bool presents() const override { return true; }
    std::uint64_t frames() const { return frames_; }

    // A window rectangle in GL's pixels (origin at the bottom left), x0/y0 inclusive, x1/y1 exclusive.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        // Whether the two share a pixel.
        bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool operator==(const PixelRect&) const = default;
    };
    // The back buffer is kept between frames (presented by copying it, never swapped): from then on
    // each frame redraws only what differs from the last. Off, every frame is drawn whole.
    void SetRetainedBackBuffer(bool retained);
    // The next frame is drawn whole (the window was uncovered, or its contents are not trusted).
    void Invalidate() { invalidated_ = true; }
    // What the last frame drew: the whole window without a kept back buffer, else the parts that
    // changed (none when the frame was the same as the one before), in at most kMaxDamage rectangles.
    static constexpr int kMaxDamage = 4;
    int damageCount() const { return damageCount_; }
    const PixelRect& damageRect(int i) const { return damage_[i]; }
    // Frames that changed nothing, and the share of the window the frames redrew, since the start.
    std::uint64_t unchangedFrames() const { return unchangedFrames_; }
    double redrawnShare() const {
        return frames_ > 0 ? redrawnPixels_ / (static_cast<double>(frames_) * width_ * height_) : 0.0;
    }

private:
    static constexpr int kMaxPointLights = 4;
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
    };
    struct UIVertex {
        float x, y, u, v;
        float r, g, b, a;
        bool operator==(const UIVertex&) const = default;
    };
    // A picture (atlas or texture) read from the content's PNG; id 0 when it could not be read.
    struct Picture {
        unsigned id = 0;
        int width = 0, height = 0;
    };
    // The shape program and its uniform locations; a build for each of fog and point lights, with and
    // without (lit_ is indexed by fog + 2 x point lights).
    struct LitProgram {
        unsigned id = 0;
        int uAmbient = -1, uLightDir = -1, uLightColor = -1, uPointPos = -1, uPointColor = -1,
            uPointCount = -1, uFog = -1, uFogColor = -1, uEye = -1;
    };
    // What the shape program reads of one shape, an instance of its mesh: a frame's shapes and
    // particles go up together, each at its place in draws_ (then particles_), and a run of shapes
    // of one mesh and one facing is one draw call. A software renderer spends more on each draw
    // call's change of state than on the few vertices of a box.
    struct ShapeInstance {
        glm::mat4 mvp;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
    };
    static LitProgram MakeLitProgram(bool fog, bool pointLights);
    Mesh MakeMesh(const std::vector<float>& vertices, const std::vector<unsigned>& indices);
    // The shape a renderer's mesh names. A plane is a grid under point lights, so that light worked
    // out per vertex still pools under them; without them its light is the same at every vertex, and
    // two triangles give the same pixels for a fiftieth of the vertices and far less binning.
    const Mesh& MeshFor(const std::string& name, bool pointLit) const;
    struct ShapeDraw {
        float depth; // squared distance from the eye
        const Mesh* mesh;
        glm::mat4 model;
        glm::vec4 color;
        std::uint32_t order = 0; // the renderer's place in the view, which breaks ties of depth
        PixelRect bounds;        // where on the window it can draw (empty: nowhere)
        bool operator==(const ShapeDraw&) const = default;
    };
    // A camera's view as queued for the end of the frame: where it draws, how it is lit and fogged,
    // and its shapes (opaque ones first, then translucent) and particle effects in draws_ and
    // particles_.
    struct ViewPass {
        int x = 0, y = 0, w = 1, h = 1;
        glm::vec4 background{0.0f};
        CameraBlurEffect blur;
        glm::mat4 viewProjection{1.0f};
        bool fog = false;
        glm::vec3 ambient{0.0f}, lightDir{0.3f, -1.0f, 0.5f}, lightColor{0.0f}, eye{0.0f};
        float pointPos[kMaxPointLights * 4] = {};   // position, range
        float pointColor[kMaxPointLights * 3] = {}; // colour times intensity
        int points = 0;
        glm::vec4 fogParams{0.0f}; // mode (0 linear, 1 exp, 2 exp2), density, start, end
        glm::vec3 fogColor{0.0f};
        std::size_t first = 0, translucent = 0, end = 0;
        std::size_t firstParticle = 0, endParticle = 0;
        bool operator==(const ViewPass&) const = default;
    };
    bool CoversWindow(const ViewPass& pass) const;
    // The window rectangle a shape of the pass can touch: its mesh's box projected, a little wider.
    PixelRect ScreenBounds(const ViewPass& pass, const Mesh& mesh, const glm::mat4& model) const;
    // Where this frame's queue differs from what the last frame drew (see the class comment), into
    // damage_: rectangles that meet or touch are joined, and a rectangle beyond kMaxDamage joins the
    // one it grows least.
    void FindDamage();
    void AddDamage(PixelRect r);
    // Sets the scissor to the rectangle (or none), kept within the damaged rectangle being redrawn.
    void SetScissor(bool on, int x = 0, int y = 0, int w = 0, int h = 0);
    // Whether the frame's views may be drawn from the top camera down (see the definition).
    bool TopDownViews() const;
    // The queued views, with the clears before them and their blurs after them.
    void DrawViews();
    // One view's shapes, then its particle effects over them, in the depth range and viewport set.
    void DrawPass(const ViewPass& pass);
    void ClearToBlack();
    // Queues every panel's widgets and the adverts as batches of UI vertices; draws nothing.
    void QueueUI();
    // Sends the queued UI vertices up, once a frame.
    void UploadUI();
    // Draws the queued UI batches over the views.
    void DrawUI();
    // The window pixels that vertices [first, first + count) touch, a pixel wider.
    static PixelRect VertexBounds(const std::vector<UIVertex>& vertices, int first, int count);
    void DrawAdverts();
    void DrawPanel(const UICamera& camera, const UIPanel& panel);
    void DrawWidget(const UICamera& camera, const UIWidget& widget, float alpha);
    void Quad(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, float x0, float y0, float x1, float y1, glm::vec4 uv,
              glm::vec4 color, bool picture = false);
    // Draws a sprite with its atlas's pixels (simple, sliced or filled); false when its atlas or the
    // sprite in it is missing.
    bool DrawAtlasSprite(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, const UISprite& sprite, glm::vec4 rect,
                         glm::vec4 color);
    // The cell of that sprite with its atlas's picture bound and the picture's texel size; null, and
    // nothing bound, when the atlas, the sprite or the picture is missing.
    const UIAtlasSprite* BindAtlasCell(std::string_view atlasName, std::string_view spriteName, float& iw,
                                       float& ih);
    // Draws one atlas sprite stretched over the rectangle; false when the atlas or the sprite is missing.
    bool DrawAtlasCell(glm::vec2 o, glm::vec2 ex, glm::vec2 ey, std::string_view atlasName,
                       std::string_view spriteName, glm::vec4 rect, glm::vec4 color);
    const Picture& PictureFor(const std::string& path);
    void UsePicture(unsigned id);
    // Ends the batch being queued (one clip rectangle, one picture) when it holds anything.
    void CloseBatch();
    // The texture that holds this frame's views blurred (box averages of halvings into a small
    // texture) by the time the UI is drawn; asked for by a blurred backdrop while the UI is queued.
    unsigned BlurredScreen();
    // Blurs the views drawn into that texture, once they are drawn.
    void TakeBlurredScreen();
    // The halving chain made for the window's size; its first framebuffer, 0 without a size.
    unsigned EnsureBlurChain();
    // A camera's blur effect laid over the rectangle it has just drawn.
    void BlurView(int x, int y, int w, int h, const CameraBlurEffect& blur);

    const GlyphAtlas& glyphs_;
    std::unique_ptr<PicturePrefetch> prefetch_;
    bool glyphsUploaded_ = false;
    FigurePoser poser_;
    LitProgram lit_[4];
    unsigned uiProgram_ = 0;
    unsigned atlasTexture_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0;
    Mesh box_, sphere_, capsule_, plane_, flatPlane_;
    std::vector<ShapeDraw> draws_, particles_;
    std::vector<ShapeInstance> instances_;
    unsigned instanceVbo_ = 0;
    bool baseInstance_ = false; // the driver draws from an instance other than the first
    // Sends the frame's shape instances up, once a frame that draws.
    void UploadInstances();
    // Draws `count` instances of `mesh` (its vertex array bound) from instance `first`.
    void DrawInstances(const Mesh& mesh, std::size_t first, std::size_t count);
    // Points the instance attributes of the bound vertex array at instance `first`.
    void PointInstances(std::size_t first);
    std::vector<ViewPass> passes_;
    std::vector<UIVertex> uiVertices_;
    std::unordered_map<std::string, Picture> pictures_;
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor&) const = default;
    };
    struct UIBatch {
        int first, count;
        Scissor scissor;
        unsigned texture;
        PixelRect bounds; // of its vertices, whole pixels out
        bool operator==(const UIBatch&) const = default;
    };
    std::vector<UIBatch> uiBatches_, lastUiBatches_;
    Scissor batchScissor_;
    unsigned batchTexture_ = 0;
    unsigned picture_ = 0; // what the quads drawn from a picture read
    std::string plain_;
    int width_ = 0, height_ = 0;
    std::uint64_t frames_ = 0;
    bool clearedThisFrame_ = false;
    // The blurred screen: the halving chain's framebuffers and textures, the size they were made for,
    // and whether this frame's copy is taken.
    static constexpr int kBlurSteps = 4;
    unsigned blurFbo_[kBlurSteps] = {}, blurTex_[kBlurSteps] = {};
    int blurWidth_ = 0, blurHeight_ = 0;
    bool blurWanted_ = false, blurWantedBefore_ = false;
    // The kept back buffer: what the last frame drew, to compare the next with, and what this one
    // redraws. The vectors trade places each frame, so none allocates once grown.
    bool retained_ = false, invalidated_ = true, partial_ = false;
    std::vector<ViewPass> lastPasses_;
    std::vector<ShapeDraw> lastDraws_, lastParticles_;
    std::vector<UIVertex> lastUiVertices_;
    PixelRect damage_[kMaxDamage];
    int damageCount_ = 0;
    PixelRect clip_; // the damaged rectangle being redrawn
    int lastWidth_ = 0, lastHeight_ = 0;
    std::uint64_t unchangedFrames_ = 0;
    double redrawnPixels_ = 0.0;
    // Uniform locations.
    int uScreen_ = -1, uTexture_ = -1;
};

} // namespace engine
