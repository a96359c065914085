// promotion_chooser.h — what the local ad network promotes: with the player's consent, a car
// of the shop the player does not own yet (its name, price and stock figures); without it,
// or when every car is owned, the game's own map and events, which depend on nothing the
// player owns.
#pragma once
#include <optional>

#include "platform/ads/local_ad_network.h"

namespace redline {

std::optional<rl::Promotion> ChoosePromotion(bool personalised);

}  // namespace redline
