// WASH_CAM_TRIGGER's class-level fields with their process-start values.
#include "services_garage/wash_cam_trigger.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState wash_cam_trigger_state{"WASH_CAM_TRIGGER", {
    engine::field("CAM_WASH", WASH_CAM_TRIGGER::CAM_WASH),
}};

}  // namespace kovr
