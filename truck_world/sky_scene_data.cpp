// Scene data of the driving scene's sky: its clock's day length, daylight hours and start hour.
#include "core/scene_order.h"
#include "truck_world/sky_time_module.h"

namespace kovr {
namespace {

struct SkySetup {
  const char* scene;
  float start_hour;          // kept unless the stored hour or a mode's hour replaces it
  float day_length_minutes;  // the clock steps on every 5th frame, so a day lasts five times this
  float sunrise_hour, sunset_hour;
  bool is_not_carrer;
};

constexpr SkySetup kSkies[] = {
    {"CARRER", 9.0f, 24.0f, 6.0f, 21.0f, false},
};

const bool skies = [] {
  for (const SkySetup& s : kSkies) {
    engine::add_scene_contributor(s.scene, scene_order::kWorld, [s] {
      auto& sky = engine::create_object("SKY").add_component<SKY_TIME_MODULE>();
      sky.hour = s.start_hour;
      sky.day_length_minutes = s.day_length_minutes;
      sky.sunrise_hour = s.sunrise_hour;
      sky.sunset_hour = s.sunset_hour;
      sky.IS_NOT_CARRER = s.is_not_carrer;
    });
  }
  return true;
}();

}  // namespace
}  // namespace kovr
