// The body selector on the player's truck: shows the owned body, fits a cargo job's body or trailer, and puts the owned one back.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace kovr {

// Where a jointed body waits when it is reset or fitted: local to the truck's
// body mount "KUZOV_MOUNT", rotation about the vertical axis in degrees.
struct BodyRestPose {
  engine::Vec3 position;
  float yaw = 0;
};

inline constexpr BodyRestPose kLongBodyRest{{-78.67f, 16.46f, 7.65f}, 93.7f};
inline constexpr BodyRestPose kTrailerRest{{-78.63f, 16.38f, 7.65f}, 93.7f};  // tanker and low-loader

// The class name is the game's; GAME::KUZOV_SELECT is the fitted body it writes.
class KUZOV_SELECT : public engine::Component {
 public:
  engine::Ref<engine::GameObject> KUZOV_UI;                 // HUD mark while any body or trailer is fitted
  std::vector<engine::Ref<engine::GameObject>> LIGHTS_KOVR;  // the truck's own rear lights
  engine::Ref<engine::Rigidbody> KOVR_MAIN;                 // the joints' connected body
  engine::Ref<engine::GameObject> NO_KUZOV, SHORT_KUZOV;     // bare-chassis dressing, the owned short body
  engine::Ref<engine::GameObject> LONG_KUZOV, TANKER, TRAL;  // each with a ConfigurableJoint

  void on_start() override;
  void on_update() override;

 private:
  void reset();
  void show_owned_body();
  bool fit(int body);
};

// Builds the body objects, the rear lights and the selector on the truck;
// KUZOV_UI is wired by the HUD's scene data.
void build_truck_bodies(engine::GameObject& truck);

}  // namespace kovr
