// anchor.h — the nine points of a parent rectangle a widget can be anchored to.
#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/math.h"

namespace rl {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the anchor lies in its parent rectangle, as fractions of its width and height
// (0, 0 top-left; 1, 1 bottom-right).
Vec2 AnchorFraction(Anchor anchor);

// The enumerator's name as written in content files ("TopLeft").
std::string_view AnchorName(Anchor anchor);
std::optional<Anchor> ParseAnchor(std::string_view name);

}  // namespace rl
