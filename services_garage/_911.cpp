// _911's class-level fields with their process-start values; its operations.
#include "services_garage/_911.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState rescue_dialog_state{"_911", {
    engine::field("ONLY_BENZ", _911::ONLY_BENZ),
    engine::field("ONLY_ENGINE", _911::ONLY_ENGINE),
}};

void _911::CALL_() {}

}  // namespace kovr
