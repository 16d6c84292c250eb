// The menu scene's component: the edition, the career page's bonus grants, the mode panels and the cup check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

  // ---- the cloud panel, its upload and restore (core/menu_cloud.cpp) ----
  engine::Ref<engine::GameObject> GPG_UI, LOAD_GAME_BTN, LOAD_GAME_TXT, LOAD_GAME_ICON, LOAD_GAME_ICON2,
      FIND_RESTORE_UI, GPG_RESTORE_UI, GPG_LOAD_GAME_PROGRESS_UI, GPG_LOAD_GAME_FINISH_UI, GPG_FALIED_UI,
      GPG_SAVE_GAME_PROGRESS_UI, GPG_SAVE_GAME_FINISH_UI;
  std::string LOAD_DATA_STRING;  // the cloud text read for a restore

  void OPEN_GPG_UI();
  void CLOSE_GPG_UI();
  void OPEN_ACHIV();
  void SAVE_GAME();
  void LOAD_GAME_CLOUD();
  void ACCEPT_RESTORE();
  void CANCEL_RESTORE();
  void CLOSE_FALIED();
  void CLOSE_FINISH();
  void CLOSE_SAVE_GAME_CLOUD();
  void GOOGLE_ENTER_();
  // After the welcome panel: offers the restore when the cloud holds a save.
  void CHECK_RESTORE_OFFER();
  engine::Sequence SAVE_TO_CLOUD_();
  engine::Sequence SAVE_TO_PLAYERPREFS();
  static std::vector<std::uint8_t> StringToBytes(const std::string& text);
  static std::string BytesToString(const std::vector<std::uint8_t>& bytes);
};

}  // namespace kovr
