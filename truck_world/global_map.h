// The full-screen world map: the world seen from above with the map layers, panned by joystick and step buttons, with one destination point.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "platform/sequence.h"

namespace kovr {

// The pan area of one map, in world units.
struct MapArea {
  float x_from, x_to, z_from, z_to;
};
inline constexpr MapArea kSummerMapArea{700, 2400, 0, 2500};
inline constexpr MapArea kSnowMapArea{5600, 7200, 1600, 3400};
const MapArea& current_map_area();

inline constexpr float kMapRigHeight = 1500;
inline constexpr float kMapFarClip = 2100;
inline constexpr float kMapFieldOfView = 40;
inline constexpr float kMapPanStep = 15;     // per frame, joystick and push-back
inline constexpr float kMapButtonStep = 200;

class GLOBAL_MAP : public engine::Component {
 public:
  static inline bool MAPVIEW = false;  // the map is open
  static inline int POINT_MODE = 0;    // 0 none, 1 placing, 2 placed

  std::shared_ptr<engine::Material> NAVI_MAP;
  std::string MAP_SHADER = "map_view", NOT_MAP_SHADER = "driving_view";
  engine::Ref<engine::GameObject> PLAYER, KOVR, CAMERA, ENGINE_RUN, PLAYER_UI, EVENT_UI, BRAKE_BUTTON;
  engine::Ref<engine::GameObject> OPEN_MAP_, CLOSE_MAP_, WAT_MAP, MAP_NAV, FOG, FOR_MAP_PLAYER, FOR_MAP_PLAYER2;
  engine::Ref<engine::GameObject> WATER_BACK, WATER_MAIN, WATER_BACK2, ROAD, GLOBALMAP_OBJ, GLOBALMAP_SNOW_OBJ;
  int Layer_MOD = -1, Layer_ORG = -1;
  std::string PREFAB_POINT = "POINT_FINISH";  // template name
  engine::Ref<engine::GameObject> POINT_OBJECT, MAKE_POINT, DEL_POINT;
  float make_point_Timer = 0;
  float H_ = 0, V_ = 0;
  engine::Vec3 vect3{};

  void SHOW_MAP();
  void CLOSE_MAP();
  void LEFT_();
  void RIGHT_();
  void UP_();
  void DOWN_();
  void FIND_ME();
  void CREATE_POITNS();
  void DELETE_POITNS();

  void on_update() override;

 private:
  engine::Sequence SHOW();
  engine::GameObject* rig() const { return CAMERA.get(); }
  void place_point();
  void step_rig(float engine::Vec3::*axis, bool inside, float sign);
  float rig_coordinate(float engine::Vec3::*axis) const;
};

// Removes its point when the truck drives into it, map open or not.
class POINT_FINISH : public engine::Component {
 public:
  engine::Ref<engine::GameObject> BASE, player;
  void on_create() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace kovr
