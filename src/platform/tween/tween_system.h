// tween_system.h — advances every running tween once a frame, in the engine's Tweens phase.
//
// There is one TweenSystem per Engine. It is made on first use (TweenSystem::Of) and hooked
// into the frame with Engine::AddSystem; the engine's system list owns it, so it goes when
// the engine goes, and a later engine gets a fresh one.
//
// Tween components join while they are enabled and active (Member::JoinTweenSystem in
// OnEnable, LeaveTweenSystem in OnDisable). Members that join during a tick are first advanced
// on the next frame; members that leave during a tick are not advanced again.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace rl {

class Engine;

class TweenSystem : public std::enable_shared_from_this<TweenSystem> {
 public:
  // Something advanced each frame.
  class Member {
   public:
    virtual ~Member();
    // Called once a frame while a member: `gameSeconds` of scaled game time, `realSeconds`
    // of real time passed since the last frame.
    virtual void TweenTick(float gameSeconds, float realSeconds) = 0;

   protected:
    void JoinTweenSystem(Engine& engine);
    void LeaveTweenSystem();
    bool inTweenSystem() const { return !system_.expired(); }

   private:
    std::weak_ptr<TweenSystem> system_;
  };

  // The system of `engine`, made and hooked into its Tweens phase on first use.
  static TweenSystem& Of(Engine& engine);
  // The system of `engine` if one was made, else null.
  static TweenSystem* Find(const Engine& engine);

  void Join(Member* member);
  void Leave(Member* member);
  bool Contains(const Member* member) const;
  size_t memberCount() const;

  // One frame: advances every member that was in the system when the tick began.
  void Tick(float gameSeconds, float realSeconds);

 private:
  void Compact();

  std::vector<Member*> members_;  // null where a member left during a tick
  bool ticking_ = false;
};

}  // namespace rl
