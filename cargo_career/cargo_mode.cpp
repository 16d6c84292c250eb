// CARGO_MODE's class-level fields with their process-start values.
#include "cargo_career/cargo_mode.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cargo_mode_state{"CARGO_MODE", {
    engine::field("GRUZ_KUDA", CARGO_MODE::GRUZ_KUDA),
    engine::field("GRUZ_OTKUDA", CARGO_MODE::GRUZ_OTKUDA),
    engine::field("PROBEG", CARGO_MODE::PROBEG),
    engine::field("ROAD_FUEL", CARGO_MODE::ROAD_FUEL),
    engine::field("MONEY", CARGO_MODE::MONEY),
    engine::field("PICKUP_GRUZ", CARGO_MODE::PICKUP_GRUZ),
    engine::field("KUZOV", CARGO_MODE::KUZOV),
    engine::field("MAFIA_CARGO_", CARGO_MODE::MAFIA_CARGO_),
    engine::field("CARGO_PERCENT", CARGO_MODE::CARGO_PERCENT),
}};

}  // namespace kovr
