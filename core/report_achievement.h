// The one achievement call: progress 100 for the achievement of a role, no result.
#pragma once

namespace kovr {

// The roles the game reports by; where a role has several slots, the index picks one.
enum class AchievementRole {
  StoryTaskEnd,      // index: the task, 0..30
  PoliceEscape,
  PoliceCheckDone,
  SpeedCameraFlash,
  AllHistoryPages,
  SeasonCup,         // index: mode, season and grade, 0..44
  CbRadioAnswered,
  CbRadioAsked,
  DriverStatus,      // index: the status reached, 1..11
  AllPuzzlePieces,
};

void REPORT_ACHIEVEMENT(AchievementRole role, int index = 0);

}  // namespace kovr
