// explode_check: the blasts at 1, 2 and 4 s of game time and the step done at 5 s; once in the object's life.
#include "story_police_events/explode_check.h"

#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "story_police_events/mission_control.h"

namespace kovr {

const engine::ClassState explode_check_state{"explode_check", {
    engine::field("EXPLODE", explode_check::EXPLODE),
}};

const engine::InstanceFields explode_check_fields = engine::InstanceFields::of<explode_check>(
    "explode_check", {engine::member("bomb_timer", &explode_check::bomb_timer),
                      engine::member("act1", &explode_check::act1), engine::member("act2", &explode_check::act2),
                      engine::member("act3", &explode_check::act3)});

void explode_check::on_enable() {
  // Once the contraband task is done the building is a ruin on every later visit.
  if (key::ZADANIE_[12].get() != 0)
    show(NEW2, true);
  else
    show(OLD, true);
}

void explode_check::blast(const engine::Ref<engine::GameObject>& at) {
  const engine::GameObject* o = at.get();
  if (!o || BOOM.empty() || !engine::has_template(BOOM)) return;
  engine::instantiate(BOOM, o->transform().position(), transform().rotation());
}

void explode_check::on_update() {
  if (!EXPLODE) return;
  bomb_timer += engine::delta_time();
  if (bomb_timer > 1 && act1 == 0) {
    blast(boom1);
    act1 = 1;
  }
  if (bomb_timer > 2 && act2 == 0) {
    blast(boom2);
    act2 = 1;
  }
  if (bomb_timer > 4 && act3 == 0) {
    blast(boom3);
    act3 = 1;
    show(OLD, false);
    show(NEW, true);
  }
  if (bomb_timer > 5) {
    MISSION_CONTROL::COMPLETE_EP = 1;
    EXPLODE = false;
  }
}

}  // namespace kovr
