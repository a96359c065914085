// save_data.cpp — SaveData over the bound KeyValueStore.
#include "save/save_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/store/kv_store.h"
#include "save/color_codec.h"

namespace redline {

namespace {

// Forwards typed reads and writes to one process-wide store that is set by Bind and not owned
// here. With no store, reads return a default and writes do nothing, and both report to stderr.
// Colours travel through the string calls as codec text. A Batch remembers the store it began on
// and ends its transaction on that same one.
rl::KeyValueStore* g_store = nullptr;
// Shared by all the read calls, so one report covers them together; Bind clears it, and a later
// unbinding is reported afresh.
bool g_reported_unbound_read = false;

void ReportUnboundRead(const char* operation, std::string_view key) {
  if (g_reported_unbound_read) return;  // once: a missing Bind() would otherwise flood the log
  g_reported_unbound_read = true;
  // The key is a string_view and need not end in a zero byte, hence the explicit length for %.*s.
  std::fprintf(stderr,
               "[save] ERROR: SaveData::%s(\"%.*s\") with no store bound (call SaveData::Bind "
               "after opening the store); reading defaults until one is bound\n",
               operation, static_cast<int>(key.size()), key.data());
}

// Not limited to one report as reads are: each dropped write is a different value lost.
void ReportDroppedWrite(const char* operation, std::string_view key) {
  std::fprintf(stderr,
               "[save] ERROR: SaveData::%s(\"%.*s\") with no store bound (call SaveData::Bind "
               "after opening the store); the value is NOT saved\n",
               operation, static_cast<int>(key.size()), key.data());
}

bool IsFinite(const rl::Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

// The pointer is copied so that the destructor ends the batch on the store that began it. With no
// store bound, both ends do nothing.
SaveData::Batch::Batch() : store_(g_store) {
  if (store_) store_->BeginBatch();
}

SaveData::Batch::~Batch() {
  if (store_) store_->EndBatch();
}

void SaveData::Bind(rl::KeyValueStore* store) {
  g_store = store;
  g_reported_unbound_read = false;
}

rl::KeyValueStore* SaveData::Bound() { return g_store; }

int32_t SaveData::GetInt(std::string_view key) {
  // The comma operator reports first, then yields 0 as the returned value; the other getters use
  // the same form.
  if (!g_store) return ReportUnboundRead("GetInt", key), 0;
  return g_store->GetInt(key);
}

void SaveData::SetInt(std::string_view key, int32_t value) {
  if (!g_store) return ReportDroppedWrite("SetInt", key);
  g_store->SetInt(key, value);
}

float SaveData::GetFloat(std::string_view key) {
  if (!g_store) return ReportUnboundRead("GetFloat", key), 0.0f;
  return g_store->GetFloat(key);
}

void SaveData::SetFloat(std::string_view key, float value) {
  if (!g_store) return ReportDroppedWrite("SetFloat", key);
  g_store->SetFloat(key, value);
}

std::string SaveData::GetString(std::string_view key) {
  if (!g_store) return ReportUnboundRead("GetString", key), std::string();
  return g_store->GetString(key);
}

void SaveData::SetString(std::string_view key, std::string_view value) {
  if (!g_store) return ReportDroppedWrite("SetString", key);
  g_store->SetString(key, value);
}

rl::Color SaveData::GetColor(std::string_view key) {
  if (!g_store) return ReportUnboundRead("GetColor", key), rl::Color::Clear();
  const rl::Color color = DecodeColor(g_store->GetString(key));
  // The codec can decode text whose four floats include a NaN or an infinity, so the result is
  // checked again before callers see it.
  return IsFinite(color) ? color : rl::Color::Clear();
}

void SaveData::SetColor(std::string_view key, const rl::Color& color) {
  if (!g_store) return ReportDroppedWrite("SetColor", key);
  // Refused before encoding, because the store would receive plain text and could not tell that a
  // component is not finite.
  if (!IsFinite(color)) {
    std::fprintf(stderr,
                 "[save] warning: refused to store the colour (%g, %g, %g, %g) under key \"%.*s\": "
                 "not every component is a finite number; it keeps its old value\n",
                 double(color.r), double(color.g), double(color.b), double(color.a), static_cast<int>(key.size()),
                 key.data());
    return;
  }
  g_store->SetString(key, EncodeColor(color));
}

bool SaveData::HasKey(std::string_view key) {
  if (!g_store) return ReportUnboundRead("HasKey", key), false;
  return g_store->HasKey(key);
}

int32_t SaveData::AddInt(std::string_view key, int32_t delta) {
  if (!g_store) {
    ReportDroppedWrite("AddInt", key);
    return 0;
  }
  // Added in 64 bits, where two int32 values cannot overflow: 2147483647 + 1 gives 2147483648,
  // which is clamped back to 2147483647. Nothing stops at zero, so 100 with a delta of -150 stores
  // -50.
  const int64_t sum = int64_t{g_store->GetInt(key)} + delta;
  const int32_t value = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  g_store->SetInt(key, value);
  return value;
}

void SaveData::Flush() {
  if (!g_store) {
    std::fprintf(stderr,
                 "[save] ERROR: SaveData::Flush() with no store bound (call SaveData::Bind "
                 "after opening the store); nothing to flush\n");
    return;
  }
  g_store->Flush();
}

}  // namespace redline
