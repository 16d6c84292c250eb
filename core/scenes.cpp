// The game's scenes and their build indexes.
#include "platform/engine.h"

namespace kovr {
namespace {

struct SceneEntry {
  const char* name;
  int build_index;
};

constexpr SceneEntry kScenes[] = {
    {"MENU", 0},
    {"CARRER", 4},
};

const bool scenes_registered = [] {
  for (const SceneEntry& s : kScenes) engine::register_scene(s.name, s.build_index);
  return true;
}();

}  // namespace
}  // namespace kovr
