// Plain codes of the challenge modes: medals, level states and season cups.
#pragma once

namespace kovr {

// "PARKING_MEDAL", "RACING_MEDAL", "RALLY_MEDAL" + level; a stored code is only ever lowered.
enum class MedalCode : int { Gold = 1, Silver = 2, Bronze = 3, None = 4 };

// "HILL" and "TRAFFIC" + level.
enum class LevelState : int { Locked = 0, Open = 1, Done = 2 };

// "PARKING_SEASON_", "RALLY_SEASON_", "RACING_SEASON_", "HILL_SEASON_", "TRAFFIC_SEASON_" + season;
// it only moves None, Bronze, Silver, Gold.
enum class CupState : int { None = 0, Gold = 1, Silver = 2, Bronze = 3 };

}  // namespace kovr
