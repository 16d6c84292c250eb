// The hint zone's gates and its 1-in-8 roll.
#include "core/hint_.h"

#include <array>
#include <string_view>

#include "core/game.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "story_police_events/dps_patrul.h"
#include "story_police_events/mission_manager.h"

namespace kovr {
namespace {

struct HintKind {
  std::string_view zone;
  int type;
};
constexpr auto kHintKinds = std::to_array<HintKind>({
    {"WASH", 1},
    {"BASE", 2},
    {"CTO", 3},
    {"BENZIN", 4},
    {"OFFICE", 5},
    {"COMPANY", 6},
    {"HOUSE", 7},
    {"SLEEP", 8},
    {"BANDIT", 9},
    {"PASSENGER", 10},
});

// The truck's own trigger volume; its body's colliders pass unnoticed.
constexpr std::string_view kTruckTriggerTag = "Player2";
constexpr int kRollSides = 8;

const engine::ClassState hint_state{"HINT_", {
                                                 engine::field("HINT", HINT_::HINT, false),
                                                 engine::field("HINT_TYPE", HINT_::HINT_TYPE, 0),
                                             }};
const engine::InstanceFields hint_fields = engine::InstanceFields::of<HINT_>(
    "HINT_", {engine::member("HINT_TYPE_", &HINT_::HINT_TYPE_), engine::member("RND", &HINT_::RND)});

}  // namespace

int hint_type_of(std::string_view zone_kind) {
  for (const HintKind& k : kHintKinds)
    if (k.zone == zone_kind) return k.type;
  return 0;
}

void HINT_::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(kTruckTriggerTag) || HINT || DPS_PATRUL::CHASE || MISSION_MANAGER::IN_MISSION ||
      GAME::HITS_ != 1)
    return;
  RND = engine::random_range(0, kRollSides);
  if (RND != 1) return;
  // An unknown kind still raises the hint, with the kind of the last one.
  if (const int type = hint_type_of(HINT_TYPE_)) HINT_TYPE = type;
  HINT = true;
}

}  // namespace kovr
