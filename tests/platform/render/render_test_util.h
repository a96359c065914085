// render_test_util.h — helpers shared by the render tests: a scratch content folder, an engine
// with the render module registered, and colour comparisons.
#pragma once
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/color.h"
#include "platform/engine/engine.h"
#include "platform/render/render_loaders.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"

namespace rl::test {

// A content folder under the system's temp folder, removed when the test ends.
class ScratchContent {
 public:
  ScratchContent() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("redline_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root_);
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  // root/relative as a folder that exists.
  std::filesystem::path Dir(const std::string& relative) const {
    std::filesystem::create_directories(root_ / relative);
    return root_ / relative;
  }
  // Writes `text` to root/relative, creating folders.
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

 private:
  std::filesystem::path root_;
};

inline std::filesystem::path SourceContent() { return REDLINE_SOURCE_CONTENT_DIR; }

// A hidden window of `width` x `height` pixels with a GL (or GLES) context, offscreen unless the
// caller chose a video driver (an X server under Xvfb, say); null where no context can be made.
inline std::unique_ptr<Window> OpenHiddenTestWindow(int width, int height, bool gles) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.hidden = true;
  o.vsync = false;
  o.gles = gles;
  return Window::Create(o);
}

// An engine on `content` with an empty scene "T" loaded and the render module registered.
// Render settings go back to their defaults so that tests do not see each other's fog.
struct RenderEngine {
  explicit RenderEngine(std::filesystem::path content = SourceContent()) : engine(std::move(content)) {
    RenderSettings::Reset();
    RegisterRenderLoaders(engine.resources());
    engine.RegisterScene("T", [](Scene&) {});
    engine.LoadSceneNow("T");
  }
  Scene& scene() { return *engine.activeScene(); }
  Engine engine;
};

// Which channel of a colour is clearly the strongest: 0 red, 1 green, 2 blue, -1 none.
inline int DominantChannel(const Color& c, float margin = 0.1f) {
  if (c.r > c.g + margin && c.r > c.b + margin) return 0;
  if (c.g > c.r + margin && c.g > c.b + margin) return 1;
  if (c.b > c.r + margin && c.b > c.g + margin) return 2;
  return -1;
}

}  // namespace rl::test
