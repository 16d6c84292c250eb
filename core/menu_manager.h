// The menu scene's component: the edition, the career page's bonus grants, the mode panels and the cup check.
#pragma once

#include "platform/engine.h"
#include "platform/sequence.h"

namespace kovr {

class MENU_MANAGER : public engine::Component {
 public:
  static inline bool PREMIUM_VERSION = false;  // the ad-free edition
  static inline bool MONEYS = false;           // the money bonus was taken this run
  static inline int SDK_INT = 0;               // the device's Android API level

  // Confirm buttons of the career page's offer dialogs, and their grants.
  void PLAY_BONUS();
  void PLAY_FUEL();
  void PLAY_REMONT();
  void ADD_MONEY_();
  void ADD_BENZ();
  void ADD_REMONT();

  // New-career buttons.
  void OPEN_NEW_CARRER();
  void CLOSE_NEW_CARRER();
  void ACCEPT_NEW_CARRER();
  void ACCEPT_NEW_CARRER2();

  // Puts the stored garage design on the garage wall.
  void CHECK_DESIGN();

  // Mode panels: openers, closers and the locked notices' closers.
  void OPEN_PARKING();
  void OPEN_TRAFFIC();
  void OPEN_VOSXOD();
  void OPEN_RACING();
  void OPEN_RALLY();
  void CLOSE_PARKING();
  void CLOSE_TRAFFIC();
  void CLOSE_VOSXOD();
  void CLOSE_RACING();
  void CLOSE_RALLY();
  void CLOSE_CLOSE_RACING();
  void CLOSE_CLOSE_RALLY();

  // Season cups; the work is the challenge modes' (challenge_modes/kubok.h).
  void APPLY_KUBOK();
  engine::Sequence CEHCK_KBK();
  void CHECK_KUBOK();
};

}  // namespace kovr
