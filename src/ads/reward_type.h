// reward_type.h — what a requested rewarded video pays for, and how a video ended.
#pragma once

namespace redline {

// The reward of the video requested. Nitro, DoubleOnline and Diamond are kept for their
// numbers; nothing requests them. ZeroLose starts an event from the bet page without its stake.
enum class RewardType : int {
  Reward = 0,        // the garage's or the map's reward button
  Double = 1,        // doubling an event's cash prize
  EventCash = 2,     // a free-money cash marker
  EventDiamond = 3,  // a free-money diamond marker
  Nitro = 4,
  DoubleOnline = 5,
  Diamond = 6,
  ZeroLose = 7,
};

// The outcome handed to the scene that asked.
enum class Result : int { Displayed = 0, Finished = 1, Skipped = 2, Failed = 3 };

}  // namespace redline
