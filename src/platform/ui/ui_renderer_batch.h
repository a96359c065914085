// ui_renderer_batch.h — turns the UI's draw order into one list of textured quads for the GPU:
// sprites (plain, built-in shapes, image textures) and label glyphs, back to front, in window
// pixels. No GL here: the list can be built and checked headless.
//
// Sections: the vertex and batch types; the builder.
//
// What each widget becomes:
//   Sprite  "white" or no name: a plain rectangle. A built-in shape (sprite_atlas.h): a quad of
//           its distance cell, reaching a little past the rectangle for the soft edge; "rounded"
//           is nine-sliced with corners kRoundedCornerRadius reference pixels round (less on
//           small sprites). Any other name: the image the lookup gives (a texture path), else a
//           plain rectangle (logged once per name).
//           Horizontal and vertical fills crop the quads; a radial fill is cut per pixel.
//   Label   its glyphs, laid out by text_atlas_layout.h in the label's rectangle at its font
//           size times the object's scale; baked at the drawn pixel size and placed on whole
//           pixels when not rotated. Resizing modes grow the text's box about the pivot.
//   others  (panels, plain widgets) draw nothing.
// Colours are the widget's colour with its alpha times the drawn alpha. An object's rotation
// about z, and its ancestors', turns what it draws about each one's pivot.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/ui/text_atlas.h"
#include "platform/ui/text_atlas_layout.h"
#include "platform/ui/ui_layout.h"

namespace rl {

class GameObject;
class Label;
class SpriteAtlas;
class Texture;

enum class UiQuadKind { Glyph = 0, Shape = 1, Plain = 2, Image = 3 };

struct UiVertex {
  Vec2 position;         // window pixels, x right, y down from the top-left
  Vec2 uv;               // glyphs and shapes: atlas texels; images: texture coordinates 0..1
  Color color;           // straight (not premultiplied) alpha
  Vec2 local;            // where the vertex lies in the sprite's rectangle (0..1)
  float kind = 0;        // UiQuadKind
  float radialFill = 1;  // radial fill: the share shown, 0..1 (1: nothing cut)
  float radialSign = 1;  // +1: the sweep runs clockwise from 12 o'clock; -1: anticlockwise
  float softness = 1;    // shapes: the width of the edge's fade, window pixels
};

// A run of indices drawn in one call: quads of one program variant (ui_renderer_shaders.h),
// with the image they sample (null: none needed).
struct UiBatch {
  std::shared_ptr<Texture> image;
  int variant = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;  // four per quad
  std::vector<uint32_t> indices;   // six per quad
  std::vector<UiBatch> batches;
  size_t quads = 0;
  size_t glyphs = 0;
  void Clear();
};

// An image by sprite name, or null.
using UiImageLookup = std::function<std::shared_ptr<Texture>(const std::string& name)>;
// The font a label is drawn with.
using UiFontChooser = std::function<FontStyle(const Label& label)>;

class UiDrawListBuilder {
 public:
  static constexpr float kRoundedCornerRadius = 16;  // reference pixels
  static constexpr float kShapeSoftness = 1;         // window pixels of edge fade, icons
  static constexpr float kRoundedSoftness = 1.5f;    // window pixels, the rounded panel

  UiDrawListBuilder(TextAtlas& text, const SpriteAtlas& shapes);
  ~UiDrawListBuilder();
  UiDrawListBuilder(const UiDrawListBuilder&) = delete;
  UiDrawListBuilder& operator=(const UiDrawListBuilder&) = delete;

  // How sprite names that are not built-in shapes find an image (unset: none do). Answers are
  // remembered until ForgetImages().
  void SetImageLookup(UiImageLookup lookup);
  void ForgetImages();
  // Which font each label uses (unset: regular).
  void SetFontChooser(UiFontChooser chooser) { chooseFont_ = std::move(chooser); }

  // Fills `out` (cleared first) with the quads of `items`, as UiLayout::DrawOrder gives them,
  // in the window `layout` describes.
  void Build(const std::vector<UiDrawItem>& items, const UiLayout& layout, UiDrawList& out);

 private:
  struct Affine;      // reference pixels to window pixels
  struct CachedText;  // a label's last layout and what it was made from
  void BuildOnce(const std::vector<UiDrawItem>& items, const UiLayout& layout, UiDrawList& out);
  void AddSprite(const UiDrawItem& item, const Affine& toWindow, UiDrawList& out);
  void AddLabel(const UiDrawItem& item, const Affine& toWindow, const UiLayout& layout, UiDrawList& out);
  const TextLayout& LayoutFor(const Label& label, const Vec2& box, FontStyle font);
  std::shared_ptr<Texture> ImageFor(const std::string& name);

  TextAtlas& text_;
  const SpriteAtlas& shapes_;
  UiImageLookup lookup_;
  UiFontChooser chooseFont_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> images_;
  std::unordered_set<std::string> warned_;
  std::unordered_map<const Label*, std::unique_ptr<CachedText>> textCache_;
  std::vector<const GameObject*> chain_;  // scratch: an item's object and its ancestors
  uint64_t buildCount_ = 0;
};

}  // namespace rl
