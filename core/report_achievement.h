// The one achievement call: progress 100 for the achievement of a role, no result.
#pragma once

#include <span>
#include <string_view>

namespace kovr {

// The roles the game reports by; where a role has several slots, the index picks one.
enum class AchievementRole {
  StoryTaskEnd,      // index: the task, 0..30
  PoliceEscape,
  PoliceCheckDone,
  SpeedCameraFlash,
  AllHistoryPages,
  SeasonCup,         // index: season_cup_index(mode, season, grade), 0..44
  CbRadioAnswered,
  CbRadioAsked,
  DriverStatus,      // index: the status reached, 1..11
  AllPuzzlePieces,
  WelcomeClosed,
  SocialGroupOpened,
  TruckOverturned,
  EngineDrowned,
  RespectLawAbiding,
  RespectBandit,
  CargoDelivered,    // index: 0..5 for the 1st, 5th, 10th, 20th, 30th and 50th delivery
  CareerComplete,
  CargoLost,
  CompanyFounded,
  PassengerDelivered,
  DriverHired,
  FerryCrossing,
  FullRest,
  CarWash,
  FullTank,
  AllRegionsHelped,
  GlossBought,
  PaintBought,
  SkinBought,
  TopUpgrade,        // index: engine power, brakes, control, transmission, aerodynamics, 0..4
  TyresBought,
};

// Cup slots: modes parking 0, rally 1, racing 2, hill climb 3, highway 4;
// seasons 1..3; grades bronze 0, silver 1, gold 2.
constexpr int season_cup_index(int mode, int season, int grade) { return (mode * 3 + season - 1) * 3 + grade; }

// No sign-in test and no result for the caller. An index outside the role's
// slots reports nothing. Once the service has confirmed a slot, further
// reports of it in this run are dropped, so a report made every frame costs a
// table look-up; while one is unanswered no second one is sent, and one the
// service refused is sent again by the next report of the slot.
void REPORT_ACHIEVEMENT(AchievementRole role, int index = 0);

// The configured identifier of a slot; empty when the role has no such index.
std::string_view achievement_id(AchievementRole role, int index = 0);

// One configured slot.
struct AchievementSlot {
  AchievementRole role;
  int index;
  std::string_view id;
};
// The 125 slots, grouped by role with the indexes rising.
std::span<const AchievementSlot> achievement_slots();

}  // namespace kovr
