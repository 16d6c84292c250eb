// The game's scenes, their build indexes and how long an additive load of each takes.
#include "platform/engine.h"

namespace kovr {
namespace {

struct SceneEntry {
  const char* name;
  int build_index;
  int additive_load_frames = 0;  // 0: the engine's default
};

// The snow map is big; its load spans about a second and a half, which the
// opening fade waits for.
constexpr SceneEntry kScenes[] = {
    {"MENU", 0},
    {"CARRER", 4},
    {"SNOW_ISLAND", 5, 90},
};

void set_load_delays() {
  for (const SceneEntry& s : kScenes)
    if (s.additive_load_frames > 0) engine::set_additive_load_delay(s.name, s.additive_load_frames);
}

const bool scenes_registered = [] {
  for (const SceneEntry& s : kScenes) engine::register_scene(s.name, s.build_index);
  set_load_delays();
  engine::on_engine_reset(set_load_delays);
  return true;
}();

}  // namespace
}  // namespace kovr
