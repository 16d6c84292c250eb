// The edges of both maps: walls the truck cannot pass, and a floor that catches whatever falls through the ground.
#pragma once

#include "platform/engine.h"

namespace kovr {

struct MapBounds {
  float min_x, min_z, max_x, max_z;
};
inline constexpr MapBounds kSummerBounds{0, 0, 3200, 2600};
inline constexpr MapBounds kSnowBounds{4400, 700, 6800, 2800};

// Four unseen walls just inside `b`, children of `parent`, around ground near `ground_y`.
void build_map_edge(engine::GameObject& parent, const MapBounds& b, float ground_y);

// Below kFloorY a fallen truck is put back on the nearest road of its map and
// any other body is removed; each catch is logged.
class WORLD_EDGE : public engine::Component {
 public:
  static constexpr float kFloorY = -200.0f;
  engine::Ref<engine::GameObject> KOVR;
  int CAUGHT = 0;  // catches so far in this scene

  void on_update() override;

 private:
  void put_back(engine::GameObject& truck);
};

}  // namespace kovr
