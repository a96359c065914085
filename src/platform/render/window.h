// window.h — the game's one window and its OpenGL context (SDL2).
//
// Opens a window (1280x720, resizable, by default) with a GL 3.3 core context, or a GLES 3.0
// one where desktop GL is not offered (phones). Events are pumped by the game loop and handed to
// event sinks (input lives elsewhere: input_router.h, action_map.h) or a callback; size changes
// are tracked here so the renderer can follow, and F11 toggles full screen.
// Under SDL_VIDEODRIVER=offscreen (tests, headless machines with Mesa) a hidden window still gets
// a real context with pixel read-back.
//
// Frame pacing: with vsync the swap waits for the display. Where vsync is off or the driver
// refuses it (Xvfb, many drivers), SwapBuffers sleeps out the rest of the frame's slot instead
// (frame_pacer.h), at the display's refresh rate (60 when it does not say) unless told otherwise;
// a negative frame cap draws as fast as the machine can (benchmarks).
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/engine/frame_pacer.h"

struct SDL_Window;
union SDL_Event;

namespace rl {

class EventSink;

struct WindowOptions {
  std::string title = "Redline";
  int width = 1280;  // screen units
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless full screen
  bool vsync = true;        // present in step with the display's refresh
  // Frames a second where presenting does not wait for the display: 0 the display's rate,
  // negative no cap.
  int frameCap = 0;
  bool fullscreenKey = true;  // F11 toggles full screen
  bool hidden = false;        // tests and offscreen rendering
  bool gles = false;          // ask for OpenGL ES 3.0 (what phones have) rather than desktop GL first
};

class Window {
 public:
  // Null, with SDL's reason logged, when video or a GL 3.3 / GLES 3.0 context cannot start.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  // A message box of the system's, for a fault that stops the game before any window of its
  // own can open; waits until it is closed. False when none can be shown (no display).
  static bool ShowErrorBox(const std::string& title, const std::string& text);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Window size in screen units, and the drawable's size in pixels (larger on high-DPI screens).
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const;
  int drawableHeight() const;

  // Shows the frame just drawn; without vsync, first waits for the frame's slot (frame cap).
  void SwapBuffers();
  // Instead of SwapBuffers for a frame that drew nothing new: the window keeps showing the last
  // frame presented, and the call waits for the frame's slot as presenting would.
  void KeepShownFrame();
  // Vertical sync on or off; false when the driver refuses (frames are then paced by the cap).
  bool SetVsync(bool on);
  // True while presenting waits for the display.
  bool vsync() const { return vsync_; }
  // Frames a second to keep to without vsync: 0 the display's rate (60 when unknown), negative
  // none.
  void SetFrameCap(int framesPerSecond);
  // The rate SwapBuffers paces to now: 0 when it does not (vsync on, or no cap).
  double pacedRate() const { return vsync_ ? 0 : pacer_.rate(); }
  // The display's refresh rate in Hz; 0 when it does not say.
  int refreshRate() const;
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  void SetTitle(const std::string& title);

  // Hands every pending event to each of `sinks` in turn, tracking size changes, close
  // requests and the full-screen key. Returns false once the player asked to close the window.
  bool PumpEvents(std::initializer_list<EventSink*> sinks);
  // The same, handing each event to `onEvent` (if set).
  bool PumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
  bool closeRequested() const { return closeRequested_; }
  // True (and reset) when the size changed since the last call: resize the renderer then.
  bool TakeResized();
  // True (and reset) when the window was shown, uncovered or resized since the last call: what
  // it shows may be gone, so the next frame must be drawn and presented.
  bool TakeExposed();

  bool gles() const { return gles_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  bool fullscreenKey_ = true;
  bool gles_ = false;
  bool vsync_ = false;
  int frameCap_ = 0;
  FramePacer pacer_;
  bool closeRequested_ = false;
  bool resized_ = false;
  bool exposed_ = true;
};

}  // namespace rl
