// CARGO_MODE's class-level fields with their process-start values.
#include "cargo_career/cargo_mode.h"

#include "platform/class_state.h"

namespace kovr {

const engine::ClassState cargo_mode_state{"CARGO_MODE", {
    engine::field("CURRENT_CATEGORY_SELECT", CARGO_MODE::CURRENT_CATEGORY_SELECT),
    engine::field("GRUZ_NAME", CARGO_MODE::GRUZ_NAME),
    engine::field("GRUZ_KUDA", CARGO_MODE::GRUZ_KUDA),
    engine::field("GRUZ_OTKUDA", CARGO_MODE::GRUZ_OTKUDA),
    engine::field("CARGO_ID", CARGO_MODE::CARGO_ID),
    engine::field("TIME", CARGO_MODE::TIME),
    engine::field("TIME_ROAD", CARGO_MODE::TIME_ROAD),
    engine::field("MAX_TIME", CARGO_MODE::MAX_TIME),
    engine::field("PROBEG", CARGO_MODE::PROBEG),
    engine::field("ROAD_FUEL", CARGO_MODE::ROAD_FUEL),
    engine::field("MASSA", CARGO_MODE::MASSA),
    engine::field("XRUPKOST", CARGO_MODE::XRUPKOST),
    engine::field("MONEY", CARGO_MODE::MONEY),
    engine::field("PICKUP_GRUZ", CARGO_MODE::PICKUP_GRUZ),
    engine::field("KUZOV", CARGO_MODE::KUZOV),
    engine::field("MAFIA_CARGO_", CARGO_MODE::MAFIA_CARGO_),
    engine::field("CARGO_BONUS_SPEED", CARGO_MODE::CARGO_BONUS_SPEED),
    engine::field("CARGO_BONUS_HEIGHT", CARGO_MODE::CARGO_BONUS_HEIGHT),
    engine::field("CARGO_BONUS_DANGER", CARGO_MODE::CARGO_BONUS_DANGER),
    engine::field("CARGO_BONUS_XRUPK", CARGO_MODE::CARGO_BONUS_XRUPK),
    engine::field("CARGO_PERCENT", CARGO_MODE::CARGO_PERCENT),
    engine::field("CARGO_CATERGORY", CARGO_MODE::CARGO_CATERGORY),
}};

}  // namespace kovr
