// ad_network.cpp — AdService: the network of this process and its listener.
#include "platform/ads/ad_network.h"

namespace rl {

namespace {
// Holds the one network in a function-local static, created at first use, so it does not depend on
// the start-up order of other files. It is empty until Use.
std::unique_ptr<AdNetwork>& Current() {
  static std::unique_ptr<AdNetwork> network;
  return network;
}
AdListener& CurrentListener() {
  static AdListener listener;
  return listener;
}
}  // namespace

AdNetwork* AdService::network() { return Current().get(); }

void AdService::Use(std::unique_ptr<AdNetwork> network) {
  // The old network is destroyed by this assignment, before the new one receives the stored
  // listener.
  Current() = std::move(network);
  if (Current()) Current()->SetListener(CurrentListener());
}

// The listener stays stored, so a network set later still gets it.
void AdService::Reset() { Current().reset(); }

void AdService::SetListener(AdListener listener) {
  CurrentListener() = std::move(listener);
  if (Current()) Current()->SetListener(CurrentListener());
}

}  // namespace rl
