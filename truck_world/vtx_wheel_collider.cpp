// The game's wheel: rear-tyre types, and the terrain texture under it choosing grip, spray and the off-road flag.
#include "truck_world/vtx_wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/stored_key_names.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/map_changer.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"
#include "truck_world/vtx_car_controller_v3.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

// Sets a wheel's model, friction curves, grip and spray. The stored tyre type picks the model and
// curves at start and again on CHANGE_WHEELS. After the base class has looked for a ground
// material, AfterGroundMaterials handles the unmatched case by reading the terrain textures under
// the contact point, and writes stiffness, damping, spray and the shared off-road flag. Curves and
// stiffness are separate, so a tyre change leaves the ground's grip factor alone.
constexpr int kHillClimbSceneIndex = 6;
constexpr float kTextureWeight = 0.4f;  // a texture this strong under the wheel decides the ground
constexpr int kSnowRoadMaterial = 2;    // on the snow map everything but this is off-road
constexpr int kOffroadMaterial = 1;     // elsewhere only this is

const engine::InstanceFields wheel_fields = engine::InstanceFields::of<VTX_WheelCollider>(
    "VTX_WheelCollider", {
                             engine::member("BACK_WHEELS", &VTX_WheelCollider::BACK_WHEELS),
                             engine::member("AI", &VTX_WheelCollider::AI),
                             engine::member("AI2", &VTX_WheelCollider::AI2),
                         });

bool hill_climb() { return engine::active_scene().build_index == kHillClimbSceneIndex; }

// The returned list maps a terrain texture's position to an index into gm.frictions. The
// hill-climb scene is tested first, so it keeps its own list even when the snow flag is set.
const std::vector<int>& splat_list(const engine::GroundMaterials& gm) {
  if (hill_climb()) return gm.terrainSplatMapIndex_CLIMB;
  if (MAP_CHANGER::CURRENT_MAP_SNOW) return gm.terrainSplatMapIndex_SNOW_CARRER;
  return gm.terrainSplatMapIndex_CARRER;
}

bool offroad_material(int material) {
  if (!hill_climb() && MAP_CHANGER::CURRENT_MAP_SNOW) return material != kSnowRoadMaterial;
  return material == kOffroadMaterial;
}

void set_curve(engine::WheelFrictionCurve& c, const std::array<float, 4>& v) {
  c.extremumSlip = v[0];
  c.extremumValue = v[1];
  c.asymptoteSlip = v[2];
  c.asymptoteValue = v[3];
}

}  // namespace

void VTX_WheelCollider::on_start() {
  if (!BACK_WHEELS) return;
  if (!AI2) apply_tyre_type(true);
  // Must follow apply_tyre_type, which would otherwise put the stored type's model back. It also
  // applies to AI2 wheels, which skip the tyre types.
  if (hill_climb() && wheelModel_VEZD) wheelModel = wheelModel_VEZD;
}

void VTX_WheelCollider::CHANGE_WHEELS() {
  // Passes false, so the force point distance keeps the value it got at start; only model and
  // curves change.
  if (BACK_WHEELS && !AI2) apply_tyre_type(false);
}

bool VTX_WheelCollider::apply_tyre_type(bool clamp_force_point) {
  const int type = key::WHEELS_TYPE.get();
  // Guards both kTyreTypes and the models array below; the two must stay the same length and in
  // the same order.
  if (type < 0 || type >= static_cast<int>(kTyreTypes.size())) return false;
  const TyreType& t = kTyreTypes[static_cast<std::size_t>(type)];
  const engine::Ref<engine::GameObject>* models[] = {&wheelModel_STAND, &wheelModel_VEZD, &wheelModel_HIGH};
  // A type without a model in the scene keeps the current one but still gets its curves.
  if (*models[type]) wheelModel = *models[type];
  set_curve(forwardFriction, t.forward);
  set_curve(sidewaysFriction, t.sideways);
  // For type 1 the range is 0.25 to 2, so 0.1 becomes 0.25 while 0.5 stays.
  if (clamp_force_point) forceAppPointDistance = std::clamp(forceAppPointDistance, t.force_point_min, t.force_point_max);
  return true;
}

// Sprays and gm.frictions share one index. Any spray other than the chosen one is switched off, so
// the last call in a frame decides.
void VTX_WheelCollider::set_spray(int material, std::optional<float> start_size) {
  const engine::GroundMaterials& gm = engine::ground_materials();
  const engine::WheelHit& h = hit();
  for (std::size_t i = 0; i < groundSprays.size(); ++i) {
    engine::ParticleSystem* spray = groundSprays[i].get();
    if (!spray) continue;
    bool on = false;
    if (static_cast<int>(i) == material && i < gm.frictions.size()) {
      const float slip = gm.frictions[i].slip;
      // Forward slip needs only 60% of the limit: with slip 0.25, spray starts above 0.25 sideways
      // or above 0.15 forward.
      on = std::fabs(h.sidewaysSlip) > slip || std::fabs(h.forwardSlip) > slip * 0.6f;
      if (start_size) spray->start_size = *start_size;
    }
    spray->emission_enabled = on;
  }
}

void VTX_WheelCollider::AfterGroundMaterials(int matched_index) {
  const engine::GroundMaterials& gm = engine::ground_materials();
  // A non-negative index means the ground was already matched, so only the water and dirt rule at
  // the end applies.
  if (matched_index < 0) {
    bool on_texture = false;
    const engine::WheelHit& h = hit();
    if (gm.useTerrainSplatMapForGroundFrictions && is_grounded() && h.physicsMaterial) {
      const engine::TerrainCollider* terrain = engine::physics::active_terrain(h.point.x, h.point.z);
      // The ground's own material is the same object; only another collider's needs the full compare.
      if (terrain && (h.physicsMaterial == &terrain->material() || *h.physicsMaterial == terrain->material())) {
        const std::vector<int>& list = splat_list(gm);
        // There is no break: if two textures weigh 0.45 and 0.5, both pass and the later one in
        // the list sets grip, flag and spray.
        for (std::size_t i = 0; i < list.size(); ++i) {
          const int m = list[i];
          // Skips entries that name no friction, which also keeps the cast and lookup below in
          // range.
          if (m < 0 || m >= static_cast<int>(gm.frictions.size())) continue;
          if (engine::physics::terrain_texture_weight(static_cast<int>(i), h.point.x, h.point.z) <= kTextureWeight)
            continue;
          on_texture = true;
          const engine::GroundMaterial& g = gm.frictions[static_cast<std::size_t>(m)];
          forwardFriction.stiffness = g.forwardStiffness;
          sidewaysFriction.stiffness = g.sidewaysStiffness;
          wheelDampingRate = g.damp;
          // The flag is the player's truck's: an AI car's wheels never touch it.
          const bool offroad = !AI && offroad_material(m);
          if (!AI) WEATHER_CONTROL::IN_OFFROAD = offroad ? 1 : 0;
          const int car_speed = VTX_CarControllerV3::CAR_SPEED;
          // Integer division makes the size grow in whole steps: 75 gives 2, 95 gives 3. On-road
          // ground and AI wheels get 0.9.
          set_spray(m, car_speed > 20 && offroad ? static_cast<float>(car_speed / 30) : 0.9f);
        }
      }
    }
    // Also reached in the air or on a collider that isn't the terrain. Without this reset the
    // wheel would keep the last texture's grip and off-road flag.
    if (!on_texture) {
      forwardFriction.stiffness = baseForwardStiffness;
      sidewaysFriction.stiffness = baseSidewaysStiffness;
      if (!gm.frictions.empty()) wheelDampingRate = gm.frictions.front().damp;
      if (!AI) WEATHER_CONTROL::IN_OFFROAD = 0;
      set_spray(0, std::nullopt);
    }
  }
  // Comes last so that it overrides any spray switched on above. The flags are static, so they
  // silence the sprays of AI wheels too; grip is untouched.
  if (DIRT_ZONE::GRAZZ || WATER_CONTROL::IN_WATER || WATER_CONTROL1::IN_WATER1 || WATER_CONTROL2::IN_WATER2)
    for (auto& spray : groundSprays)
      if (spray) spray->emission_enabled = false;
}

}  // namespace kovr
