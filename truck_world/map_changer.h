// The summer/snow map switch and the puzzle-piece notice.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/sequence.h"

namespace kovr {

// Where the map switch puts the truck on each map: by the summer port's slipway and the snow port.
struct ArrivalPose {
  engine::Vec3 position;
  float yaw;  // degrees
};
inline constexpr ArrivalPose kSummerArrival{{2966.13f, -16.0f, 35.36f}, 183.2f};
inline constexpr ArrivalPose kSnowArrival{{5555.39f, 11.0f, 1734.24f}, 4.768f};

// One in the driving scene: picks the map at scene start, moves the truck
// between the maps, shows the puzzle board and holds the snow daylight.
class MAP_CHANGER : public engine::Component {
 public:
  static inline bool CURRENT_MAP_SNOW = false;  // the snow map is active
  static inline bool PUZZLE_FOUND = false;      // a puzzle piece was just picked up

  static constexpr int kPuzzlePieces = 24;  // the board's full set
  static constexpr engine::Color kSnowDaylight{0.511f, 0.61f, 0.669f, 1};

  // ---- scene references ----
  engine::Ref<engine::GameObject> VTX_cAM, PUZZLE, PUZZLE2, PUZZLE_UI, PUZZLE_TEXT, UI_BUTTONS, UI_BRAKE,
      KOVR_FORMAP_SNOW, KOVR_FORMAP_SNOW2, CAR_TRAFFIC_SUMMER, CAR_WAYPOINT_SUMMER, USHANKA, GAME_MANAGMENT, SKY,
      OLD_TERRAIN, OLD_ROAD, KOVR, AIR_LINERS;

  // ---- working values ----
  bool load_on_start = false;  // the start step has run
  int prt = 0;                 // puzzle pieces found

  void on_start() override;
  void on_update() override;

  void LOAD_SUMMERMAP();  // switches to the summer map
  void LOAD_SNOWMAP();    // switches to the snow map
  void CLOSE_PUZZLE();
  void CLOSE_CLOSE_PUZZLE();

 private:
  engine::Sequence puzzle_view();
  void place_markers(float x);
  void leave_map_common();
  // Puts the truck at an arrival pose and saves that pose for the next start.
  void place_truck(const engine::Vec3& at, float yaw);
  void apply_season(bool snow);
};

}  // namespace kovr
