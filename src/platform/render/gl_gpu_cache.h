// gl_gpu_cache.h — the GPU copies of meshes, textures and render targets, made on first use.
//
// Each mesh gets one vertex buffer (interleaved position, normal, uv, colour) and one index
// buffer in a vertex array; each texture one GL texture; each render texture a framebuffer with a
// colour texture and, if asked, a depth buffer. A copy is refreshed when its asset's version()
// (or a target's size) changes, and freed by Prune() once nothing else holds the asset.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

namespace rl {

class Mesh;
class Texture;
class RenderTexture;

class GlGpuCache {
 public:
  struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
  };
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;
    std::weak_ptr<const RenderTexture> owner;
  };

  GlGpuCache() = default;
  ~GlGpuCache();
  GlGpuCache(const GlGpuCache&) = delete;
  GlGpuCache& operator=(const GlGpuCache&) = delete;

  // The buffers of a mesh, uploaded or refreshed as needed (null for a null or empty mesh).
  const MeshBuffers* MeshFor(const std::shared_ptr<Mesh>& mesh);
  // The GL texture of a texture (a render texture's colour buffer for render targets); 0 for null.
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  // The framebuffer of a render texture, made or resized as needed.
  Target* TargetFor(const std::shared_ptr<RenderTexture>& target);
  // The framebuffer of a render texture if it has one.
  Target* FindTarget(const RenderTexture& target);

  // Frees the GPU copies of assets that no longer exist.
  void Prune();
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct TextureEntry {
    GLuint texture = 0;
    uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
  };
  std::unordered_map<uint64_t, MeshBuffers> meshes_;
  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::unordered_map<uint64_t, Target> targets_;
};

}  // namespace rl
