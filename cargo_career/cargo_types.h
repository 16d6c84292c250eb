// Plain codes of the cargo contract and of the career page's bonus offers.
#pragma once

namespace kovr {

// PICKUP_GRUZ of CARGO_MODE: each value is a request that one owner consumes on its next frame.
enum class JobEvent : int { Idle = 0, LoadToSpawn = 1, BodyToFit = 2, JobEnded = -1, BodyToRestore = -2 };

// KUZOV of CARGO_MODE; KUZOV_SELECT of GAME uses the same codes.
enum class BodyCode : int { None = 0, ShortBody = 1, LongBody = 2, Tanker = 3, LowLoader = 4 };

// BONUS_TYPE of CARRER_MANAGER.
enum class BonusOffer : int { Money = 1, Fuel = 2, Repair = 3 };

}  // namespace kovr
