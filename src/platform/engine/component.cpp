/*
 * Ties a component to its object and to the running engine: switching it on or off fires OnEnable
 * or OnDisable at once, sequences go to the engine's runner under this component as owner, and
 * named operations sit in a list searched from the front. The enabledCalled_ flag is shared with
 * the engine's own dispatch, which keeps the two callbacks alternating whichever side fires them.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace rl {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

Engine& Component::engine() const { return Engine::Get(); }

bool Component::destroyed() const { return destroyed_ || (gameObject_ && gameObject_->destroyed()); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() && gameObject_->scene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake only the flag changes; Engine::Awaken reads it later and calls OnEnable then.
  if (!gameObject_ || !gameObject_->scene() || !awoken_ || destroyed_) return;
  if (enabled && gameObject_->activeInHierarchy() && !enabledCalled_) {
    // Set before the callback, so an OnEnable that disables the component again still gets its
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
    if (!started_) Engine::Get().QueueStart(this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    LogWarning("a timed sequence was started on an inactive or destroyed object \"" +
               (gameObject_ ? gameObject_->name() : std::string("?")) + "\"; it does not run");
    return {};
  }
  return Engine::Get().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  // Current() and not Get(): with no engine running this does nothing, where Get() would abort.
  if (Engine* e = Engine::Current()) e->sequences().Stop(handle);
}

void Component::StopAllSequences() {
  if (Engine* e = Engine::Current()) e->sequences().StopAll(this);
}

void Component::AddOperation(std::string name, std::function<void()> operation) {
  for (auto& [n, op] : operations_)
    if (n == name) {
      op = std::move(operation);
      return;
    }
  operations_.emplace_back(std::move(name), std::move(operation));
}

bool Component::HasOperation(std::string_view name) const {
  for (auto& [n, op] : operations_)
    if (n == name) return true;
  return false;
}

bool Component::Invoke(std::string_view name) {
  for (auto& [n, op] : operations_)
    if (n == name) {
      // Copy: the operation may replace itself or destroy this component.
      auto fn = op;
      fn();
      return true;
    }
  return false;
}

}  // namespace rl
