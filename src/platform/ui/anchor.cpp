// anchor.cpp — anchor fractions and names.
#include "platform/ui/anchor.h"

#include <array>
#include <utility>

namespace rl {
namespace {
constexpr std::array<std::pair<std::string_view, Anchor>, 9> kNames{{
    {"TopLeft", Anchor::TopLeft},
    {"Top", Anchor::Top},
    {"TopRight", Anchor::TopRight},
    {"Left", Anchor::Left},
    {"Center", Anchor::Center},
    {"Right", Anchor::Right},
    {"BottomLeft", Anchor::BottomLeft},
    {"Bottom", Anchor::Bottom},
    {"BottomRight", Anchor::BottomRight},
}};
}  // namespace

Vec2 AnchorFraction(Anchor anchor) {
  // The enumerators run row by row, so the remainder by 3 is the column and the quotient the row:
  // BottomLeft is 6, giving column 0, row 2 and the fraction (0, 1). Reordering the enum breaks
  // this.
  const int i = int(anchor);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

std::string_view AnchorName(Anchor anchor) {
  for (auto& [name, value] : kNames)
    if (value == anchor) return name;
  return {};
}

// The match is exact, case included: "topleft" gives nullopt.
std::optional<Anchor> ParseAnchor(std::string_view name) {
  for (auto& [n, value] : kNames)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace rl
