// menu_keys.h — stored keys as the map controller reads and writes them: player keys carry the
// player prefix (empty in this game, so they address the bare names).
#pragma once
#include <string>
#include <string_view>

#include "core/the_manager.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

inline std::string PlayerKey(std::string_view name) { return keys::Player(TheManager::visit.currentPlayerName, name); }

}  // namespace redline
