// WASH_CAM_TRIGGER's class-level fields with their process-start values; entering and leaving the bay.
#include "services_garage/wash_cam_trigger.h"

#include "core/scene_refs.h"
#include "platform/class_state.h"
#include "platform/physics.h"
#include "services_garage/service_point.h"

namespace kovr {

// The flags are static, so the triggers of both bays share one pair.
const engine::ClassState wash_cam_trigger_state{"WASH_CAM_TRIGGER", {
    engine::field("AFTER_WASH", WASH_CAM_TRIGGER::AFTER_WASH),
    engine::field("CAM_WASH", WASH_CAM_TRIGGER::CAM_WASH),
}};

// Other bodies are ignored by tag; only the truck switches the view.
void WASH_CAM_TRIGGER::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(kServiceTruckTag)) return;
  show(INTERIER, true);
  AFTER_WASH = true;
  CAM_WASH = true;
}

// AFTER_WASH is left set on purpose of its meaning: it outlasts the visit, while CAM_WASH ends
// with it.
void WASH_CAM_TRIGGER::on_trigger_exit(engine::Collider& other) {
  if (!other.compare_tag(kServiceTruckTag)) return;
  show(INTERIER, false);
  CAM_WASH = false;
}

}  // namespace kovr
