// Where the history pages and puzzle pieces lie: beside the summer map's roads.
#pragma once

#include <span>
#include <string_view>

#include "platform/math.h"

namespace kovr {

inline constexpr float kRoadsideOffset = 16.0f;  // metres from the centre line, off the paving and the verge
inline constexpr float kPickupSize = 4.0f;       // the trigger's width and length

struct RoadsideSpot {
  std::string_view from, to;  // a road of the road table
  float along;                // fraction of its length
  int side;                   // 1 left of the way from `from` to `to`, -1 right
};

std::span<const RoadsideSpot> history_page_spots();   // page n at [n]
std::span<const RoadsideSpot> puzzle_piece_spots();   // piece n at [n]
// The ground point of a spot; NaN for a road the table does not have.
engine::Vec3 roadside_position(const RoadsideSpot& spot);

}  // namespace kovr
