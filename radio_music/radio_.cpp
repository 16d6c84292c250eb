// RADIO_'s class-level fields with their process-start values.
#include "radio_music/radio_.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState radio_state{"RADIO_", {
    engine::field("MP3_FUNCTION", RADIO_::MP3_FUNCTION),
}};

}  // namespace kovr
