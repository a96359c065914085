// save_data.h — the game's typed access to the save store.
//
// The app opens the store (rl::KeyValueStore) and binds it here once; game code then reads and
// writes keys (names in save/save_keys.h) through these static calls. Each set is written to the
// file at once. Colours go through the colour codec (save/color_codec.h).
//
// One player action is one batch: a purchase takes the price and stores what was bought inside
// one SaveData::Batch scope, so that a killed process leaves all of it or none of it:
//   { SaveData::Batch batch; SaveData::AddInt("Cash", -price); SaveData::SetInt(carID, 1); }
//
// Only finite numbers are stored: a NaN or an infinity (a float, or a colour component) is
// refused with a warning and the key keeps its old value.
//
// Without a bound store (a programmer's mistake: Bind() was not called, or the store was closed)
// reads give the type's default and writes are dropped; both are logged to stderr.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/color.h"

namespace rl {
class KeyValueStore;
}

namespace redline {

class SaveData {
 public:
  // Makes `store` the process's save store (not owned; null unbinds). Main thread only.
  static void Bind(rl::KeyValueStore* store);
  static rl::KeyValueStore* Bound();

  static int32_t GetInt(std::string_view key);  // 0 when missing
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key);  // 0 when missing
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key);  // "" when missing
  static void SetString(std::string_view key, std::string_view value);
  static rl::Color GetColor(std::string_view key);  // (0, 0, 0, 0) when missing or malformed
  static void SetColor(std::string_view key, const rl::Color& color);
  static bool HasKey(std::string_view key);

  // Read, add, write back: for counters such as "Cash" or an event level. Saturates at the
  // limits of int32 instead of wrapping. Returns the new value.
  static int32_t AddInt(std::string_view key, int32_t delta);

  // Checkpoints and syncs the store to the device (blocks; see KeyValueStore::Flush).
  static void Flush();

  // Every set and add inside the scope of a Batch is committed to the file as one transaction
  // when the outermost Batch ends; reads inside it see the new values at once. Batches nest.
  // The store bound when the Batch begins is the one it commits to (do not rebind inside one).
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    rl::KeyValueStore* store_;
  };
};

}  // namespace redline
