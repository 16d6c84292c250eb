// The game's wheel: three rear-tyre types and the off-road flag and spray taken from the terrain texture under it.
#pragma once

#include <array>
#include <optional>

#include "platform/vehicle.h"

namespace kovr {

// One tyre type: its curves as extremum slip, extremum value, asymptote slip,
// asymptote value, and the range the force point distance is kept within.
struct TyreType {
  std::array<float, 4> forward;
  std::array<float, 4> sideways;
  float force_point_min, force_point_max;
};

// By the stored "WHEELS_TYPE": 0 standard, 1 all-terrain, 2 high.
inline constexpr std::array<TyreType, 3> kTyreTypes{{
    {{0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0.1f, 1},
    {{0.2f, 1.5f, 1.5f, 1.5f}, {0.25f, 1.5f, 1.5f, 1.5f}, 0.25f, 2},
    {{0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f, 1},
}};

class VTX_WheelCollider : public engine::WheelCollider {
 public:
  engine::Ref<engine::GameObject> wheelModel_STAND;
  engine::Ref<engine::GameObject> wheelModel_VEZD;
  engine::Ref<engine::GameObject> wheelModel_HIGH;
  bool BACK_WHEELS = false;  // a rear wheel
  bool AI = false;           // a wheel of an AI vehicle: leaves the off-road flag alone
  bool AI2 = false;          // skips the tyre types

  void on_start() override;
  // Applies the stored tyre type's model and curves again (bound in the scene).
  void CHANGE_WHEELS();

 protected:
  void AfterGroundMaterials(int matched_index) override;

 private:
  // Model and curves of the stored type; false when the type is unknown.
  bool apply_tyre_type(bool clamp_force_point);
  // Spray of `material` by the slip, sized when a size is given; every other spray off.
  void set_spray(int material, std::optional<float> start_size);
};

}  // namespace kovr
