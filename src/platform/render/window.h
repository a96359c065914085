// window.h — the game's one window and its OpenGL context (SDL2).
//
// Opens a window (1280x720, resizable, by default) with a GL 3.3 core context, or a GLES 3.0
// one where desktop GL is not offered (phones). Events are pumped by the game loop and handed to a
// callback (input lives elsewhere); size changes are tracked here so the renderer can follow.
// Under SDL_VIDEODRIVER=offscreen (tests, headless machines with Mesa) a hidden window still gets
// a real context with pixel read-back.
#pragma once
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace rl {

struct WindowOptions {
  std::string title = "Redline";
  int width = 1280;   // screen units
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless full screen
  bool vsync = true;
  bool hidden = false;      // tests and offscreen rendering
  bool gles = false;        // ask for OpenGL ES 3.0 (what phones have) rather than desktop GL first
};

class Window {
 public:
  // Null, with SDL's reason logged, when video or a GL 3.3 / GLES 3.0 context cannot start.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Window size in screen units, and the drawable's size in pixels (larger on high-DPI screens).
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const;
  int drawableHeight() const;

  // Shows the frame just drawn.
  void SwapBuffers();
  // Vertical sync on or off; false when the driver refuses.
  bool SetVsync(bool on);
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  void SetTitle(const std::string& title);

  // Hands every pending event to `onEvent` (if set), tracking size changes and close requests.
  // Returns false once the player asked to close the window.
  bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
  bool closeRequested() const { return closeRequested_; }
  // True (and reset) when the size changed since the last call: resize the renderer then.
  bool TakeResized();

  bool gles() const { return gles_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool gles_ = false;
  bool closeRequested_ = false;
  bool resized_ = false;
};

}  // namespace rl
