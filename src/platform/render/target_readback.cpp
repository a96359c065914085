// target_readback.cpp — copying render targets into plain textures.
#include "platform/render/target_readback.h"

#include <utility>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"

namespace rl {

namespace {
// Built on the first call and shared by all the functions below. Holding weak pointers means
// registration keeps neither texture alive.
std::vector<std::pair<std::weak_ptr<RenderTexture>, std::weak_ptr<Texture>>>& Pairs() {
  static std::vector<std::pair<std::weak_ptr<RenderTexture>, std::weak_ptr<Texture>>> pairs;
  return pairs;
}
}  // namespace

void TargetReadback::Add(const std::shared_ptr<RenderTexture>& target, const std::shared_ptr<Texture>& copy) {
  // Nothing looks for duplicates: a pair added twice is copied twice in each run.
  if (target && copy) Pairs().emplace_back(target, copy);
}

void TargetReadback::Clear() { Pairs().clear(); }

size_t TargetReadback::count() { return Pairs().size(); }

int TargetReadback::Run(IRenderer& renderer) {
  auto& pairs = Pairs();
  int copied = 0;
  // The index moves on only past a live pair: erasing slot 0 shifts the next pair into slot 0,
  // which must be looked at again.
  for (size_t i = 0; i < pairs.size();) {
    std::shared_ptr<RenderTexture> target = pairs[i].first.lock();
    std::shared_ptr<Texture> copy = pairs[i].second.lock();
    if (!target || !copy) {
      pairs.erase(pairs.begin() + long(i));
      continue;
    }
    // Advancing before the read-back lets a failed one skip to the next pair while this one stays
    // registered for the next run.
    ++i;
    if (!renderer.ReadPixels(*target)) continue;
    copy->SetPixels(target->width(), target->height(), target->pixels());
    copy->Apply();
    ++copied;
  }
  return copied;
}

}  // namespace rl
