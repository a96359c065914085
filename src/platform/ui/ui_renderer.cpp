// ui_renderer.cpp — the UI's GL program, atlases, buffers and the per-frame draw.
//
// Sections: the GL objects; creation; drawing; hooking into the frame.
#include "platform/ui/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl_gpu_cache.h"
#include "platform/render/gl_program.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_renderer_shaders.h"

namespace rl {

// ---------------------------------------------------------------------------------------------
// The GL objects

struct UiRenderer::Gpu {
  // A location of -1 is ignored by glUniform calls, so a variant may lack a uniform.
  struct Program {
    GLuint handle = 0;
    GLint screenLoc = -1, glyphsSizeLoc = -1, shapesSizeLoc = -1;
  };
  // Indexed by UiBatch::variant.
  Program programs[kUiVariantCount];
  GLuint vao = 0, vbo = 0, ibo = 0;
  // `glyphs` has no storage until Prepare first uploads the atlas; `white` is bound for batches
  // without an image.
  GLuint glyphs = 0, shapes = 0, white = 0;
  // The layer the UI stays drawn in, and what lays it over the frame.
  GLuint layerFbo = 0, layer = 0;
  // The size the layer was last allocated at, 0 before the first one. RedrawLayer also needs the
  // height to turn rectangles upside down for the scissor.
  int layerWidth = 0, layerHeight = 0;
  GLuint composite = 0, compositeVao = 0, compositeVbo = 0;
  GLint compositeScreenLoc = -1;
  // Kept between frames so that its memory is reused.
  std::vector<Vec2> compositeVertices;
  // The state of the text atlas at the last upload. Prepare compares these with the atlas to
  // choose between no upload, some rows or the whole image.
  uint64_t glyphsVersion = 0, glyphsGeneration = 0;
  int glyphsWidth = 0, glyphsHeight = 0;
  GlGpuCache images;
  int draws = 0;

  // Also runs when Create fails halfway, with some names still 0; GL ignores 0 when deleting
  // textures and buffers. The GL context must still be current.
  ~Gpu() {
    const GLuint textures[] = {glyphs, shapes, white, layer};
    glDeleteTextures(4, textures);
    const GLuint buffers[] = {vbo, ibo, compositeVbo};
    glDeleteBuffers(3, buffers);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (compositeVao) glDeleteVertexArrays(1, &compositeVao);
    if (layerFbo) glDeleteFramebuffers(1, &layerFbo);
    if (composite) glDeleteProgram(composite);
    for (const Program& p : programs)
      if (p.handle) glDeleteProgram(p.handle);
  }
};

namespace {

GLuint BuildProgram(bool gles, int variant, std::string* error) {
  // A negative variant selects the composite program, which lays the layer over the frame.
  const UiShaderText text = variant < 0 ? UiCompositeShaderSource(gles) : UiShaderSource(gles, variant);
  std::string why;
  const GLuint p = LinkGlProgram(text.vertex, text.fragment, &why);
  if (!p && error) *error = "UI program " + std::to_string(variant) + " " + why;
  return p;
}

// A one-channel texture of `pixels` (rows top to bottom, as the atlases keep them).
void UploadR8(GLuint texture, int width, int height, const uint8_t* pixels, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // The rows are packed without padding. At the default alignment of 4, a width of 510 would be
  // read as 512 bytes per row and the image would slant. The default is put back for later
  // uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A mipmap filter on a texture without its smaller levels makes it incomplete, so the choice
  // must match the glGenerateMipmap call below.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

std::unique_ptr<UiRenderer> UiRenderer::Create(const std::filesystem::path& contentRoot, std::string* error) {
  std::string why;
  std::shared_ptr<TextAtlas> text = TextAtlas::Load(contentRoot, &why);
  if (!text) {
    LogError("the UI renderer cannot start: " + why);
    if (error) *error = why;
    return nullptr;
  }
  return Create(std::move(text), error);
}

std::unique_ptr<UiRenderer> UiRenderer::Create(std::shared_ptr<TextAtlas> text, std::string* error) {
  // Every failure from here on leaves through this: it logs, fills `error` if given and returns
  // null, which also destroys the half-made renderer and its GL objects.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<UiRenderer> {
    LogError("the UI renderer cannot start: " + why);
    if (error) *error = why;
    return nullptr;
  };
  if (!text) return fail("no fonts were given");
  const bool desktop = epoxy_is_desktop_gl();
  // The version is major times ten plus minor, so 33 is 3.3 and 30 is 3.0.
  const int version = epoxy_gl_version();
  if ((desktop && version < 33) || (!desktop && version < 30))
    return fail("the OpenGL context is older than GL 3.3 / GLES 3.0");

  std::unique_ptr<UiRenderer> r(new UiRenderer());
  r->text_ = std::move(text);
  r->shapes_ = std::make_unique<SpriteAtlas>();
  // Dereferences both atlases, so they must be set before this.
  r->builder_ = std::make_unique<UiDrawListBuilder>(*r->text_, *r->shapes_);
  r->gpu_ = std::make_unique<Gpu>();
  Gpu& g = *r->gpu_;

  std::string why;
  for (int v = 0; v < kUiVariantCount; ++v) {
    Gpu::Program& p = g.programs[v];
    p.handle = BuildProgram(!desktop, v, &why);
    if (!p.handle) return fail(why);
    p.screenLoc = glGetUniformLocation(p.handle, "uScreen");
    p.glyphsSizeLoc = glGetUniformLocation(p.handle, "uGlyphsSize");
    p.shapesSizeLoc = glGetUniformLocation(p.handle, "uShapesSize");
    // glUniform calls act on the program in use. Sampler units are stored in the program, so
    // setting them once is enough, but RedrawLayer must keep to them: glyphs on unit 0, shapes on
    // 1, the batch's image on 2.
    glUseProgram(p.handle);
    glUniform1i(glGetUniformLocation(p.handle, "uGlyphs"), 0);
    glUniform1i(glGetUniformLocation(p.handle, "uShapes"), 1);
    glUniform1i(glGetUniformLocation(p.handle, "uImage"), 2);
  }
  g.composite = BuildProgram(!desktop, -1, &why);
  if (!g.composite) return fail(why);
  g.compositeScreenLoc = glGetUniformLocation(g.composite, "uScreen");
  glUseProgram(g.composite);
  glUniform1i(glGetUniformLocation(g.composite, "uLayer"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &g.compositeVao);
  glGenBuffers(1, &g.compositeVbo);
  glBindVertexArray(g.compositeVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.compositeVbo);
  glEnableVertexAttribArray(0);
  // Records the buffer bound just above in the vertex array, so LayOver only has to refill that
  // buffer. A vertex is a bare position.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);

  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // The index buffer binding is part of the vertex array's state, which is why RedrawLayer binds
  // the vertex array and never the index buffer itself. It must stay bound until the vertex array
  // is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  const GLsizei stride = sizeof(UiVertex);
  const auto attribute = [&](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, uv));
  attribute(2, 4, offsetof(UiVertex, color));
  attribute(3, 2, offsetof(UiVertex, local));
  attribute(4, 4, offsetof(UiVertex, kind));  // kind, radialFill, radialSign, softness follow each other
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  GLuint textures[3];
  glGenTextures(3, textures);
  g.glyphs = textures[0];
  g.shapes = textures[1];
  g.white = textures[2];
  // The shapes are uploaded only here, while the glyph texture is filled and refreshed by Prepare.
  UploadR8(g.shapes, r->shapes_->width(), r->shapes_->height(), r->shapes_->pixels().data(), true);
  const uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, g.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, which this 1x1 texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  // GL holds an error until it is read, so one check covers all the calls above.
  if (glGetError() != GL_NO_ERROR) return fail("creating the UI's GL objects failed");
  return r;
}

// The system registered by AttachTo holds a pointer to this renderer, so it must be removed before
// the members go.
UiRenderer::~UiRenderer() { Detach(); }

// ---------------------------------------------------------------------------------------------
// Drawing

size_t UiRenderer::gpuImageCount() const { return gpu_ ? gpu_->images.textureCount() : 0; }

void UiRenderer::Draw(Engine& engine) {
  Draw(engine, Vec2(float(engine.screen().width), float(engine.screen().height)));
}

void UiRenderer::Draw(Engine& engine, const Vec2& windowPixels) {
  // The flags describe one frame only. They are read and cleared together, before any return, so a
  // frame that was skipped or laid over by the renderer cannot suppress the next one.
  const bool prepared = prepared_, skipped = skipped_, laidByRenderer = laidByRenderer_;
  prepared_ = skipped_ = laidByRenderer_ = false;
  if (skipped || laidByRenderer) return;  // the screen shows it already, or the renderer laid it over
  // A list prepared for another window size has the wrong layout, for example one made at 1280x720
  // and drawn at 1920x1080, so it is built again below.
  if (prepared && window_ == windowPixels) {
    Submit();
    return;
  }
  SetImageLookup(engine);
  const UiLayout layout(windowPixels, mode_);
  Draw(layout.DrawOrder(engine), layout);
}

void UiRenderer::SetImageLookup(Engine& engine) {
  // Compares the engine and the active scene by address, and sets a new lookup only when one of
  // them differs.
  if (imagesEngine_ == &engine && imagesScene_ == engine.activeScene()) return;
  // Sprite images come from the engine's content; answers hold until the scene changes.
  builder_->SetImageLookup([&engine](const std::string& name) -> std::shared_ptr<Texture> {
    // A name that is not a valid content path gives no image and is never passed to Load. The
    // lambda refers to the engine, so it may be called only while that engine lives.
    if (!Resources::IsValidPath(name)) return nullptr;
    return engine.resources().Load<Texture>(name);
  });
  imagesScene_ = engine.activeScene();
  imagesEngine_ = &engine;
}

namespace {

// The layer at the window's size; true when it was (re)made, and so holds nothing yet.
bool EnsureLayer(UiRenderer::Gpu& g, int width, int height);

// Indices of a batch, from its first quad touching a rectangle to its last.
struct QuadRun {
  // `first` is a position in the index list, not a quad number. A count of 0 means there is
  // nothing to draw.
  uint32_t first = 0, count = 0;
};

QuadRun RunWithin(const std::vector<UiPixelRect>& bounds, const UiBatch& b, const UiPixelRect& r) {
  const auto touches = [&](uint32_t quad) {
    if (quad >= bounds.size()) return true;  // unknown: drawn
    const UiPixelRect& q = bounds[quad];
    // Edges are exclusive: a quad spanning 0 to 10 does not touch a rectangle starting at 10.
    return q.x0 < r.x1 && r.x0 < q.x1 && q.y0 < r.y1 && r.y0 < q.y1;
  };
  // Six indices make one quad, so firstIndex 12 with indexCount 24 covers quads 2 to 5, with `end`
  // at 6.
  const uint32_t begin = b.firstIndex / 6, end = (b.firstIndex + b.indexCount) / 6;
  uint32_t lo = begin;
  while (lo < end && !touches(lo)) ++lo;
  if (lo == end) return {};
  // Quad `lo` is known to touch, so the search from the back stops there at the latest.
  uint32_t hi = end;
  while (hi > lo && !touches(hi - 1)) --hi;
  // If only quads 3 and 5 of 2 to 5 touch, lo is 3 and hi is 6, giving first 18 and count 18. Quad
  // 4 is drawn as well and the scissor cuts it away.
  return {lo * 6, (hi - lo) * 6};
}

}  // namespace

void UiRenderer::Draw(const std::vector<UiDrawItem>& items, const UiLayout& layout) {
  // The answer of Prepare is not used here: the layer is laid over even when nothing in it
  // changed.
  Prepare(items, layout);
  Submit();
}

// Builds the quads, brings the glyph texture and layer size up to date and works out which tiles
// changed, but draws no quads. Returns true when the UI would look just as it did when last shown.
bool UiRenderer::Prepare(const std::vector<UiDrawItem>& items, const UiLayout& layout) {
  // The new list makes the layer out of date until RedrawLayer has run.
  layerCurrent_ = laidByRenderer_ = skipped_ = false;
  builder_->Build(items, layout, list_);
  stats_ = {};
  stats_.items = items.size();
  stats_.quads = list_.quads;
  stats_.glyphs = list_.glyphs;
  const Vec2 window = layout.windowSize();
  window_ = window;
  // Rounds to the nearest pixel and never below 1: 1280.6 becomes 1281 and 0.2 becomes 1, so the
  // layer texture always has a valid size.
  const int width = std::max(1, int(window.x + 0.5f)), height = std::max(1, int(window.y + 0.5f));
  // Copied, because tiles_.Update replaces the covered area that the result is compared with.
  const std::vector<UiPixelRect> lastCovered = tiles_.covered();
  const bool wasLaidOver = laidOver_;
  if (list_.quads == 0) {
    tiles_.Update(list_, width, height);  // nothing covered: nothing to draw or lay over
    // An empty UI is unchanged only if it was empty before too; otherwise the frame must be drawn
    // again without it. Glyph changes missed by returning here are still found later, since the
    // stored version stays as it was.
    return lastCovered.empty();
  }
  Gpu& g = *gpu_;

  if (g.glyphsVersion != text_->version()) {
    // New glyphs are sent as the rows they touched; a grown image is sent whole. Glyphs already
    // baked never move, so what the layer shows stays right, unless the atlas was cleared.
    const TextAtlas::RowRange rows = text_->TakeChangedRows();
    if (g.glyphsWidth != text_->width() || g.glyphsHeight != text_->height()) {
      UploadR8(g.glyphs, text_->width(), text_->height(), text_->pixels().data(), false);
    } else if (rows.y1 > rows.y0) {
      glBindTexture(GL_TEXTURE_2D, g.glyphs);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Starts at the first changed row: rows 40 to 56 of an atlas 1024 wide begin at byte 40960
      // and send 16 rows.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.y0, text_->width(), rows.y1 - rows.y0, GL_RED, GL_UNSIGNED_BYTE,
                      text_->pixels().data() + size_t(rows.y0) * size_t(text_->width()));
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // After a clear, old glyph positions may hold other glyphs, so the whole picture is marked for
    // redrawing. This comes before tiles_.Update, which settles what is dirty.
    if (g.glyphsGeneration != text_->generation()) tiles_.Invalidate();
    g.glyphsVersion = text_->version();
    g.glyphsGeneration = text_->generation();
    g.glyphsWidth = text_->width();
    g.glyphsHeight = text_->height();
  }
  // A remade layer holds no earlier picture, so the tiles are told both that everything must be
  // drawn and that the texture is blank.
  if (EnsureLayer(g, width, height)) {
    tiles_.Invalidate();
    tiles_.LayerCleared();
  }
  tiles_.Update(list_, width, height);
  // Dirty tiles alone do not tell enough: a widget that vanished may leave nothing to redraw yet
  // shrink the covered area. The layer must also have been on screen last time.
  return wasLaidOver && tiles_.dirty().empty() && tiles_.covered() == lastCovered;
}

namespace {

// Blending, depth test, culling and scissor as found, put back when it goes.
class KeptGlState {
 public:
  // The initialisers read the state before the body changes it. The scissor test is only
  // remembered here; RedrawLayer and LayOver set it themselves.
  KeptGlState()
      : blend_(glIsEnabled(GL_BLEND)),
        depth_(glIsEnabled(GL_DEPTH_TEST)),
        cull_(glIsEnabled(GL_CULL_FACE)),
        scissor_(glIsEnabled(GL_SCISSOR_TEST)) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
  }
  // Only the four switches return to what they were. Program, buffers, active texture unit and
  // blend function go to fixed defaults, and the viewport and clear colour stay as the drawing
  // left them, so later code must set its own.
  ~KeptGlState() {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, blend_);
    restore(GL_DEPTH_TEST, depth_);
    restore(GL_CULL_FACE, cull_);
    restore(GL_SCISSOR_TEST, scissor_);
  }
  // A copy would restore the state a second time, possibly after other code had changed it.
  KeptGlState(const KeptGlState&) = delete;
  KeptGlState& operator=(const KeptGlState&) = delete;

 private:
  GLboolean blend_, depth_, cull_, scissor_;
};

}  // namespace

void UiRenderer::Submit() {
  // Cleared before the early return, so an empty UI counts as not laid over; LayOver sets it
  // again.
  laidOver_ = false;
  if (list_.quads == 0) return;
  {
    // The inner block ends before the error check, so errors raised while restoring the state are
    // reported too.
    KeptGlState kept;
    if (!layerCurrent_) RedrawLayer();
    LayOver();
  }
  CheckGlErrors();
}

// Runs ahead of the frame and needs an attached engine. After it the frame goes one of three ways:
// FrameSkipped, PictureForLastPass, or the plain Draw, which then submits this list without
// building it again.
bool UiRenderer::PrepareFrame() {
  if (!engine_) return false;
  const UiLayout layout(Vec2(float(engine_->screen().width), float(engine_->screen().height)), mode_);
  SetImageLookup(*engine_);
  const bool unchanged = Prepare(layout.DrawOrder(*engine_), layout);
  prepared_ = true;
  return unchanged;
}

// Makes the next Draw return at once. laidOver_ keeps its value, so a row of unchanged frames can
// be skipped one after another.
void UiRenderer::FrameSkipped() { skipped_ = true; }

// Returns the layer texture for the caller to lay over the frame itself, or 0 when nothing was
// prepared or the UI is empty. The colours are premultiplied, so the caller must blend them with a
// source factor of one.
unsigned UiRenderer::PictureForLastPass() {
  if (!prepared_ || list_.quads == 0) return 0;
  {
    KeptGlState kept;
    if (!layerCurrent_) RedrawLayer();
  }
  CheckGlErrors();
  // Stands in for LayOver: Draw then leaves this frame alone, and the next Prepare may find it
  // unchanged. This holds only if the caller really uses the texture.
  laidOver_ = laidByRenderer_ = stats_.laidInLastPass = true;
  return gpu_->layer;
}

// Expects Prepare to have run, and a KeptGlState around it to restore what it switches.
void UiRenderer::RedrawLayer() {
  Gpu& g = *gpu_;
  const Vec2 window = window_;
  const int width = g.layerWidth, height = g.layerHeight;  // the window's, made by Prepare
  layerCurrent_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, g.layerFbo);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor, so each clear below empties one rectangle and leaves the rest of
  // the layer alone.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  // Tiles the UI has left: cleared, so that the whole layer can be laid over a frame.
  for (const UiPixelRect& r : tiles_.TakeVacated()) {
    // The rectangles count y down from the top and GL counts it up from the bottom. With height
    // 720, rows 100 to 164 become a scissor starting at 556 and 64 high.
    glScissor(r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // What changed, drawn again into the layer: each rectangle cleared, then every quad drawn
  // clipped to it. Straight-alpha colours blended this way leave premultiplied colour and
  // coverage in the layer.
  if (!tiles_.dirty().empty()) {
    // White at alpha 0.5 on an empty pixel leaves colour 0.5 and alpha 0.5, and a second such quad
    // brings alpha to 0.75. With GL_SRC_ALPHA as the alpha factor too, the first would store only
    // 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool used[kUiVariantCount] = {};
    // The second half of the test keeps a variant marked when a later batch of the same variant is
    // empty.
    for (const UiBatch& b : list_.batches) used[b.variant] = b.indexCount > 0 || used[b.variant];
    for (int v = 0; v < kUiVariantCount; ++v) {
      if (!used[v]) continue;
      const Gpu::Program& p = g.programs[v];
      glUseProgram(p.handle);
      // Uniforms stay with their program, so setting them once here serves every rectangle below.
      glUniform2f(p.screenLoc, window.x, window.y);
      glUniform2f(p.glyphsSizeLoc, float(g.glyphsWidth), float(g.glyphsHeight));
      glUniform2f(p.shapesSizeLoc, float(shapes_->width()), float(shapes_->height()));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.glyphs);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shapes);

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The whole list is sent once; each rectangle then draws its own parts of it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list_.vertices.size() * sizeof(UiVertex)), list_.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list_.indices.size() * sizeof(uint32_t)), list_.indices.data(),
                 GL_STREAM_DRAW);
    // Unit 2 stays active through the loop, so binding an image does not disturb the glyphs and
    // shapes on units 0 and 1.
    glActiveTexture(GL_TEXTURE2);
    for (const UiPixelRect& r : tiles_.dirty()) {
      glScissor(r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
      // Without this, translucent quads would be blended onto their own earlier picture and grow
      // more opaque with each redraw.
      glClear(GL_COLOR_BUFFER_BIT);
      stats_.redrawnPixels += r.area();
      ++stats_.redrawPasses;
      // No batch has variant -1, so the first batch drawn in each rectangle selects its program.
      int bound = -1;
      for (const UiBatch& b : list_.batches) {
        // Only the run of the batch's quads from the first to the last that touch this
        // rectangle: a draw, and every quad in it, costs a software rasteriser even where the
        // scissor then drops all its pixels.
        const QuadRun run = RunWithin(tiles_.quadBounds(), b, r);
        if (run.count == 0) continue;
        if (b.variant != bound) {
          glUseProgram(g.programs[b.variant].handle);
          bound = b.variant;
        }
        const GLuint image = b.image ? g.images.TextureFor(b.image) : 0;
        // A batch without an image, or whose image has no texture, gets the white pixel rather
        // than the previous batch's image.
        glBindTexture(GL_TEXTURE_2D, image ? image : g.white);
        // The last argument is a byte offset into the index buffer: a run starting at index 18
        // begins at byte 72.
        glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(run.first) * sizeof(uint32_t)));
        ++stats_.drawCalls;
      }
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Counts redraws of the layer, not frames, so skipped frames do not bring the next pruning
  // closer.
  if (++g.draws % 120 == 0) g.images.Prune();
}

void UiRenderer::LayOver() {
  // The layer over the frame, only where the UI is.
  Gpu& g = *gpu_;
  const Vec2 window = window_;
  const int width = g.layerWidth, height = g.layerHeight;
  g.compositeVertices.clear();
  for (const UiPixelRect& r : tiles_.covered()) {
    const Vec2 a(float(r.x0), float(r.y0)), b(float(r.x1), float(r.y0));
    const Vec2 c(float(r.x1), float(r.y1)), d(float(r.x0), float(r.y1));
    // Two triangles per rectangle, a b c and a c d, sharing the diagonal from top left to bottom
    // right.
    g.compositeVertices.insert(g.compositeVertices.end(), {a, b, c, a, c, d});
    stats_.compositedPixels += r.area();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // A scissor left on by earlier drawing would cut the UI off; KeptGlState turns it on again
  // afterwards if it was on.
  glDisable(GL_SCISSOR_TEST);
  // The layer's colour is already multiplied by its alpha, so the source factor is one.
  // Half-transparent white, stored as 0.5, gives 0.5 over black; GL_SRC_ALPHA would darken it to
  // 0.25.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.composite);
  glUniform2f(g.compositeScreenLoc, window.x, window.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, g.layer);
  glBindVertexArray(g.compositeVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.compositeVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.compositeVertices.size() * sizeof(Vec2)), g.compositeVertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(g.compositeVertices.size()));
  laidOver_ = true;
}

void UiRenderer::CheckGlErrors() {
  // GL can hold several errors at once, so it is read until empty; one left behind would be blamed
  // on later code.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    // Errors are logged only while the count is below 5, so a fault repeated every frame does not
    // flood the log, but the counting goes on.
    if (glErrors_++ < 5) {
      char code[16];
      std::snprintf(code, sizeof code, "%04x", unsigned(e));
      LogError(std::string("OpenGL error 0x") + code + " while drawing the UI");
    }
  }
}

namespace {

bool EnsureLayer(UiRenderer::Gpu& g, int width, int height) {
  // At an unchanged size the layer keeps its picture, which is what lets RedrawLayer draw only the
  // dirty rectangles.
  if (g.layerFbo && g.layerWidth == width && g.layerHeight == height) return false;
  // The names are made once. A resize gives the same texture new storage, which loses its picture.
  if (!g.layerFbo) {
    glGenFramebuffers(1, &g.layerFbo);
    glGenTextures(1, &g.layer);
  }
  g.layerWidth = width;
  g.layerHeight = height;
  glBindTexture(GL_TEXTURE_2D, g.layer);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Layer pixels match window pixels one to one, so no smoothing is wanted, and the texture has no
  // mipmaps for the default filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, g.layerFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.layer, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    LogError("the UI layer's framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
             " is incomplete");
  // Transparent from the start: the whole layer may be laid over a frame.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // The scissor would limit the clear to a part of the layer. Prepare calls this outside any
  // KeptGlState, so the switch is put back here.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Tells Prepare to mark everything for redrawing.
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hooking into the frame

void UiRenderer::AttachTo(Engine& engine) {
  // Attaching again first removes the earlier system, so the UI is not drawn twice per frame.
  Detach();
  engine_ = &engine;
  // The lambda keeps `this` and the engine by address, so the renderer must stay where it is until
  // Detach.
  systemId_ = engine.AddSystem(FramePhase::Overlay, [this, &engine](float) { Draw(engine); });
}

void UiRenderer::Detach() {
  // The engine may be gone already (it is torn down first at exit); only a live one is told.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveSystem(systemId_);
  // Clearing the engine makes a second Detach do nothing and PrepareFrame return false.
  engine_ = nullptr;
  systemId_ = 0;
}

}  // namespace rl
