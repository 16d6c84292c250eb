// The car-wash menu: the options and their total, the 35 s wash, and the bay's fixed views with the truck held still.
#pragma once

#include <array>
#include <memory>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"

namespace kovr {

// A fixed camera view: position, then pitch, yaw and roll in degrees.
struct WashView {
  engine::Vec3 position, euler;
};
// A bay's three views and where the truck is held during a visit. A bay on
// a road along x keeps the truck's x; one along z would keep z.
struct WashBayPose {
  std::array<WashView, 3> views;
  bool keep_x;
  float x, z;  // the held coordinates (x ignored when kept)
  float yaw;
};
enum class WashBay { Snow, City, OtherSummer };
const WashBayPose& wash_bay_pose(WashBay bay);

inline constexpr int kMainWashPrice = 400;
inline constexpr int kRustRemovalPrice = 1600;
inline constexpr int kAntiDirtPrice = 1300;
inline constexpr float kWashSeconds = 35;

class WASH_SERVICE_ : public engine::Component {
 public:
  static inline bool WASH_START_ = false;  // a wash runs: the machinery turns
  static inline bool WASH_CITY = false;    // the truck is in the city bay

  engine::Ref<engine::GameObject> THIS_UI, WASH_UI;  // the options page and the progress page
  engine::Ref<engine::GameObject> START, MAIN_WASH, CORROSION, ANTI_DIRT;
  engine::Ref<engine::GameObject> WELCOME_TEXT, PLAYER_MONEY, ITOGO, PROGRESS_;
  std::shared_ptr<engine::Material> RUST_KUZOV, DIRT_MAT_KUZOV, DIRT_MAT_KOVR, DIRT_MAT_WHEEL, STEKLO;
  engine::Ref<engine::GameObject> CAMERA, PLAYER;

  int itogo_ = 0;
  int MAIN_WASH_ = 0, CORROSION_ = 0, ANTI_DIRT_ = 0;
  float timer_wash = 0;
  bool WASH_START = false;
  int VIEW = 0;

  void on_enable() override;
  void on_update() override;

  void Start_WASH();   // the start button
  void CHANGE_VIEW();  // the view button
  // Leaving the bay mid-wash: the paid wash is finished at once.
  void finish_now();

  WashBay bay() const;

 private:
  void hold_view_and_truck();
  void wash_step(float dt);
  void end_wash();
  void refresh_prices();
};

}  // namespace kovr
