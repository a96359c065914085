// ghost_codec.h — the ghost record's compact binary form, as stored in the save.
//
// Layout (little-endian):
//   "RLGH"  magic                         4 bytes
//   version (1)                           1
//   sample rate (poses a second)          1
//   level                                 1
//   reserved (0)                          1
//   course signature                      4
//   event type, event number, car id      1 byte length + text each
//   total time (milliseconds)             4
//   split count, splits (milliseconds)    2 + 4 each
//   pose count                            4
//   first pose: position (3 floats), rotation (6)   18
//   each later pose: position step, rotation        12 (or 20)
//   CRC-32 of everything before it        4
// A position step is the move since the previous pose in centimetres, three int16; a move too
// big for that (the car put somewhere else) is the marker -32768 followed by the position as
// three floats. Steps are taken from the previous decoded position, so rounding never adds up.
// A rotation is the quaternion's three smallest components, 15 bits each, and the index of the
// largest in 2 bits: 48 bits, about 0.01 degrees.
//
// So a minute of driving takes 600 poses x 12 bytes, about 7 KB.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gameplay/ghosts/ghost_run.h"

namespace redline {

std::vector<uint8_t> EncodeGhost(const GhostRun& run);

// The run the bytes hold, or nothing with `*why` saying what is wrong (not a ghost record, a
// version this game does not read, cut short, damaged, values out of range). Never throws.
std::optional<GhostRun> DecodeGhost(std::span<const uint8_t> bytes, std::string* why = nullptr);

// CRC-32 (the zlib polynomial) of `bytes`.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace redline
