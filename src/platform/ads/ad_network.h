// ad_network.h — the interface between the game and a rewarded-video network: initialise with
// an application key, load a video, ask whether one is ready, show it, and hear back through
// the listener (loaded, load failed, rewarded, closed, failed to show). A phone build puts its
// mediation SDK behind this interface; here two networks implement it: the local network
// (local_ad_network.h, the default) and the scripted one for tests (scripted_ad_network.h).
//
// AdService holds the network of this process. Everything is called and reported on the main
// thread; the networks report from Update or from inside a call, never from another thread.
//
// Sections: AdListener, AdNetwork, AdService.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace rl {

// What a network reports. Every field may be empty.
struct AdListener {
  std::function<void()> loaded;                        // a video is ready to show
  std::function<void(const std::string&)> loadFailed;  // none could be loaded (reason)
  std::function<void()> rewarded;                      // the video was watched to the end
  std::function<void()> closed;                        // the video went away (after `rewarded`, if any)
  std::function<void(const std::string&)> showFailed;  // a show request could not play (reason)
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual const char* name() const = 0;
  // Starts the network with the game's application key. `personalised`: whether the player
  // allowed offers chosen from what they own and do.
  virtual void Initialize(const std::string& appKey, bool personalised) = 0;
  virtual void SetPersonalised(bool personalised) = 0;
  // Begins loading a rewarded video; `loaded` or `loadFailed` follows.
  virtual void LoadRewarded() = 0;
  // Whether a video is loaded and can be shown now.
  virtual bool IsRewardedReady() const = 0;
  // Whether a video is on screen.
  virtual bool IsShowing() const = 0;
  // Shows the loaded video; `showFailed` when there is none or one is already playing.
  virtual void ShowRewarded() = 0;
  // Advances the network by `realSeconds` of real time (the game calls it every frame).
  virtual void Update(float realSeconds) = 0;

  void SetListener(AdListener listener) { listener_ = std::move(listener); }

 protected:
  void ReportLoaded() const {
    if (listener_.loaded) listener_.loaded();
  }
  void ReportLoadFailed(const std::string& why) const {
    if (listener_.loadFailed) listener_.loadFailed(why);
  }
  void ReportRewarded() const {
    if (listener_.rewarded) listener_.rewarded();
  }
  void ReportClosed() const {
    if (listener_.closed) listener_.closed();
  }
  void ReportShowFailed(const std::string& why) const {
    if (listener_.showFailed) listener_.showFailed(why);
  }

 private:
  AdListener listener_;
};

// The process's network. Use() replaces it; the new network keeps the listener of the old.
class AdService {
 public:
  static AdNetwork* network();
  static void Use(std::unique_ptr<AdNetwork> network);
  // Drops the network (tests, shutdown).
  static void Reset();
  // The listener given to every network, now and after a later Use().
  static void SetListener(AdListener listener);
};

}  // namespace rl
