// gl_gpu_cache.cpp — uploading meshes and textures, building framebuffers, freeing stale copies.
#include "platform/render/gl_gpu_cache.h"

#include <vector>

#include "platform/engine/log.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace rl {
namespace {

// This has to equal the sum of `sizes` in UploadMesh, whose attribute order must also match that
// of `vals`.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

void UploadMesh(const Mesh& mesh, GlGpuCache::MeshBuffers& b) {
  // The GL names are made once per entry; a later refresh reuses them and only replaces the buffer
  // contents.
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
  }
  const size_t n = mesh.positions.size();
  std::vector<float> v(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* o = &v[i * kFloatsPerVertex];
    const Vec3& p = mesh.positions[i];
    // Normals, uvs and colours may be shorter than positions. The vertices they do not reach get
    // an upward normal, uv 0 and white, so nothing is read past an array's end.
    const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    const float vals[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(vals, vals + kFloatsPerVertex, o);
  }
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // pointers set below.
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // The attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex.
    offset += size_t(sizes[a]) * sizeof(float);
  }
  // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
  glBindVertexArray(0);
  b.version = mesh.version();
}

// Sends the pixels again along with the sampling settings, so a changed filter or wrap mode
// reaches GL only when the texture's version changes too.
void UploadTexture(const Texture& t, GLuint tex) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  const bool linear = t.filterMode == FilterMode::Bilinear;
  if (t.mipmaps) {
    // Mipmaps are built from level 0, so this must follow glTexImage2D. Without them the minifying
    // filter has to be a plain one, or GL treats the texture as incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Zeroing the names makes a second call harmless, and fbo = 0 tells TargetFor to build again.
void FreeTarget(GlGpuCache::Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.fbo = t.color = t.depth = 0;
}

}  // namespace

// Deleting GL objects needs their context to be current, so the cache must be destroyed before the
// context is.
GlGpuCache::~GlGpuCache() {
  for (auto& [id, b] : meshes_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
  for (auto& [id, t] : targets_) FreeTarget(t);
}

const GlGpuCache::MeshBuffers* GlGpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
  // A new entry starts at version 0, so the first upload relies on mesh versions being above 0.
  MeshBuffers& b = meshes_[mesh->id()];
  if (b.version != mesh->version()) {
    // The cache holds only a weak reference, so it does not keep the mesh alive and Prune can tell
    // when it is gone.
    b.owner = mesh;
    UploadMesh(*mesh, b);
  }
  // The pointer stays good while other entries are added, because unordered_map does not move its
  // elements, but not after Prune erases this one.
  return &b;
}

GLuint GlGpuCache::TextureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  if (texture->isRenderTarget()) {
    // The static cast is unchecked: isRenderTarget() must be true for RenderTexture objects only.
    Target* t = TargetFor(std::static_pointer_cast<RenderTexture>(texture));
    return t ? t->color : 0;
  }
  TextureEntry& e = textures_[texture->id()];
  // The name is made once and kept through refreshes, so a GLuint handed out earlier still refers
  // to the current picture.
  if (!e.texture) glGenTextures(1, &e.texture);
  if (e.version != texture->version()) {
    e.owner = texture;
    UploadTexture(*texture, e.texture);
    e.version = texture->version();
  }
  return e.texture;
}

GlGpuCache::Target* GlGpuCache::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return nullptr;
  Target& t = targets_[rt->id()];
  // An unchanged size returns the same target with its contents and its `drawn` flag intact.
  if (t.fbo && t.width == rt->width() && t.height == rt->height()) return &t;
  FreeTarget(t);
  t.owner = rt;
  t.width = rt->width();
  t.height = rt->height();
  // The new storage holds no picture yet, so the flag starts over.
  t.drawn = false;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  // Null pixels allocate storage without filling it. Only level 0 exists, which is why the filters
  // below are never the mipmap kinds.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const bool linear = rt->filterMode == FilterMode::Bilinear;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (rt->hasDepth()) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  // The check applies to the bound framebuffer, so it has to come before the unbinding. Callers
  // get the target back with framebuffer 0 bound and must bind it themselves.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render texture " + std::to_string(t.width) + "x" + std::to_string(t.height) +
             " could not be made (framebuffer status " + std::to_string(status) + ")");
    FreeTarget(t);
    // Erasing destroys `t`, so the message and the freeing come first. With the entry gone, the
    // next call tries again from the start.
    targets_.erase(rt->id());
    return nullptr;
  }
  return &t;
}

// Unlike TargetFor this neither builds nor resizes, so the result may still have an older size.
GlGpuCache::Target* GlGpuCache::FindTarget(const RenderTexture& rt) {
  auto it = targets_.find(rt.id());
  return it == targets_.end() ? nullptr : &it->second;
}

// An asset counts as gone when its weak owner has expired. erase() returns the next entry, so the
// loops step forward only when they keep one.
void GlGpuCache::Prune() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      FreeTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rl
