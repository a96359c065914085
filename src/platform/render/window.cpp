// window.cpp — SDL2 window, GL context creation (desktop core first, then GLES), events.
#include "platform/render/window.h"

#include <SDL.h>

#include "platform/engine/log.h"
#include "platform/input/event_sink.h"

namespace rl {

namespace {

// SDL applies these to contexts created afterwards, so they have to be set before
// SDL_GL_CreateContext, and here before the window too.
void SetContextAttributes(int profile, int major, int minor) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}

}  // namespace

bool Window::ShowErrorBox(const std::string& title, const std::string& text) {
  // SDL allows this call before any SDL_Init, and the null parent means no window has to exist
  // yet.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
  LogWarning(std::string("no message box could be shown: ") + SDL_GetError());
  return false;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
  // SDL counts subsystem starts, so this one is matched by exactly one SDL_QuitSubSystem: on the
  // failure path below, or in the destructor once a Window exists.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("video could not start: ") + SDL_GetError());
    return nullptr;
  }
  // The surface format is chosen when the window is created, so these sizes must be requested
  // first; they hold for both passes of the loop below.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The context kind is fixed before the window exists (some drivers pick the surface format
  // from it), so a fallback to the other kind opens the window again.
  SDL_Window* w = nullptr;
  SDL_GLContext ctx = nullptr;
  bool gles = false;
  // With o.gles false this tries desktop core 3.3, then ES 3.0; with it true, the reverse. The
  // second pass ends at once if the first made a context, leaving `gles` at the kind that worked.
  for (const bool tryGles : {o.gles, !o.gles}) {
    if (ctx) break;
    gles = tryGles;
    if (gles) {
      SetContextAttributes(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    } else {
      SetContextAttributes(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    }
    w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w) {
      LogError(std::string("the window could not open: ") + SDL_GetError());
      continue;
    }
    ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
      LogInfo(std::string("no ") + (gles ? "GLES 3.0" : "GL 3.3 core") + " context: " + SDL_GetError());
      // The window goes with its failed context, so the next pass starts afresh and, after the
      // last pass, only the video subsystem is left to undo.
      SDL_DestroyWindow(w);
      w = nullptr;
    }
  }
  if (!ctx) {
    LogError("no OpenGL 3.3 or OpenGL ES 3.0 context could be made");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w, ctx);
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->context_ = ctx;
  win->gles_ = gles;
  win->fullscreen_ = o.fullscreen;
  win->fullscreenKey_ = o.fullscreenKey;
  // The size is read back because the window may not have the one asked for, full screen above
  // all.
  SDL_GetWindowSize(w, &win->width_, &win->height_);
  // Has to come before SetVsync, which passes frameCap_ on to SetFrameCap; window_ must be set by
  // then as well, for the refresh rate lookup.
  win->frameCap_ = o.frameCap;
  win->SetVsync(o.vsync);
  return win;
}

Window::~Window() {
  // Teardown runs in reverse order of creation: context, window, then the video subsystem both
  // depend on.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SwapBuffers() {
  // The wait comes before the swap, so the frame appears at its slot rather than as soon as it is
  // drawn.
  if (!vsync_) pacer_.Wait();
  SDL_GL_SwapWindow(window_);
}

// Waits even with vsync on, since there is no swap here to block on the display. This is why
// SetFrameCap sets the pacer's rate in both modes.
void Window::KeepShownFrame() { pacer_.Wait(); }

bool Window::SetVsync(bool on) {
  // Acts on the current context, so Create makes the context current before calling this. Interval
  // 1 waits for one refresh, 0 for none.
  const bool accepted = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  if (!accepted) LogInfo(std::string("vsync ") + (on ? "on" : "off") + " refused: " + SDL_GetError());
  // A refused "off" leaves the driver's default, which we cannot know: pace as if it were off
  // (a sleep that ends before a waiting swap costs nothing).
  vsync_ = on && accepted;
  // Run again so that the pacer has its rate and the log line follows the new vsync state.
  SetFrameCap(frameCap_);
  return accepted;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::SetFrameCap(int framesPerSecond) {
  frameCap_ = framesPerSecond;
  // A cap of 30 gives 30; 0 gives 144 on a 144 Hz display, or 60 when the rate is unknown; -1
  // leaves 0, meaning no cap.
  double rate = 0;
  if (framesPerSecond > 0) {
    rate = framesPerSecond;
  } else if (framesPerSecond == 0) {
    const int display = refreshRate();
    rate = display > 0 ? display : 60;
  }
  pacer_.SetRate(rate);
  if (!vsync_ && rate > 0) LogInfo("frames paced to " + std::to_string(int(rate)) + " a second without vsync");
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(std::string("full screen could not change: ") + SDL_GetError());
    return;
  }
  // Reached only when SDL made the change, so the flag keeps matching the window. The size is
  // refreshed here too, so width() and TakeResized() are right before the next events are pumped.
  fullscreen_ = on;
  SDL_GetWindowSize(window_, &width_, &height_);
  resized_ = true;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool Window::PumpEvents(std::initializer_list<EventSink*> sinks) {
  return PumpEvents([&](const SDL_Event& e) {
    for (EventSink* sink : sinks)
      if (sink) sink->HandleEvent(e);
  });
}

bool Window::PumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closeRequested_ = true;
    // Key repeats are ignored, or holding F11 would keep flipping the mode. The key press is still
    // handed to onEvent below.
    if (fullscreenKey_ && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
    // Events of other windows must not alter this window's size or close it.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        width_ = e.window.data1;
        height_ = e.window.data2;
        resized_ = true;
      }
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; break;
        default: break;
      }
    }
    // Called after the window's own tracking, so a handler that asks for width() during a size
    // change gets the new value.
    if (onEvent) onEvent(e);
  }
  // The flag is not cleared here, so once closing was requested each later call returns false too.
  return !closeRequested_;
}

bool Window::TakeExposed() {
  // exposed_ starts out true, so the first call reports true and the first frame gets presented.
  const bool e = exposed_;
  exposed_ = false;
  return e;
}

bool Window::TakeResized() {
  const bool r = resized_;
  resized_ = false;
  return r;
}

}  // namespace rl
