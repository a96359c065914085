// event_sink.h — what takes the window's input events: the pointer router (input_router.h) and
// the driving actions (action_map.h). Window::PumpEvents hands every event to each sink in turn,
// so game code wires input up without seeing an event itself.
#pragma once

union SDL_Event;

namespace rl {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // Returns true when the sink used the event (it still goes to the other sinks).
  virtual bool HandleEvent(const SDL_Event& event) = 0;
};

}  // namespace rl
