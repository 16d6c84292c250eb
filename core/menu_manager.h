// The menu scene's component: the edition, the career page's bonus grants, the mode panels and the cup check.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera_effects.h"
#include "platform/engine.h"
#include "platform/rendering.h"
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

  // ---- start-up, shell, links and editions (core/menu_startup.cpp, menu_shell.cpp, menu_links.cpp) ----
  using Object = engine::Ref<engine::GameObject>;
  // Panels and menu objects.
  Object MAIN_MENU_UI, ADDON_MENU_UI, OPTIONS, CARRER_MENU, CARRER_UI, NEW_CARRER, NEW_CARRER_UI, PARKING_UI,
      TRAFFIC_UI, CLOSED_VOSXOD, RACING_UI, RALLY_UI, CLOSED_RACING, CLOSED_RALLY, RACING_MANAGER_, RALLY_MANAGER_,
      HISTORY_UI, GALLERY, QUIT_GAME, WELCOME_, PRIZES, KUBOK_UI, FRAME, GDPR_UI, GDPR_OPTIONS, YES_TOGGLE, NO_TOGGLE,
      REKLAMA_SPONSOR, RACING_ZAMOK, RALLY_ZAMOK, SHADOW, SHADOW2, SUMMER_LOAD, WINTER_LOAD, SUMMER_LOAD_BUT,
      WINTER_LOAD_BUT, GPG_ON, GPG_ON2, GPG_OFF, GPG_OFF2;
  // Edition objects.
  Object REC, PREMIUM, PREMIUM1, PREMIUM2, PREMIUM3, PREMIUM4, PREMIUM5, PREMIUM6, NEW_PREMIUM, NEW_PREMIUM2;
  // Link, rate and bonus panels.
  Object RATE_AFTER_GAME, RATE, ANOTHER_GAMES, NO_ADS, FACE_BOOK, VK, GET_BONUS, GET_FUEL, GET_REMONT, MONEY, FUEL,
      REMONT;
  // Cameras, their companions and the two sounds.
  Object CAMERA_1, CAMERA_2, CAMERA_3, CAMERA_1_EFFECT, CAMERA_2_EFFECT, CLICK, CLOSE_BOOK;
  engine::Ref<engine::BlurEffect> BLUR, BLUR2;
  // Shared truck and garage materials and the textures they are reset to.
  std::shared_ptr<engine::Material> STEKLO_NORM, DIRT_MAT_WHEEL, DIRT_MAT_KOVR, DIRT_MAT_KUZOV, KOVR_ALPHA,
      GARAGE_MATERIAL;
  std::string SUMMER_STEKLO, NORM_WHEEL, NORM_KUZOV, NORM_PRICEP, KOVR_ALPHA_NORM;
  std::vector<std::string> GARAGE_TEXTURE;  // by garage design number

  bool PREMIUM_VERSION_ = false;  // scene value: this build is the ad-free edition
  int FIRST_MENU = 0;
  int current_camera = 0;
  int prize_position = 0;
  int prt = 0;
  int DESIGN = 0;
  float change_camera_animation = 0;
  bool WHITE_LIST_INTERNET = false;  // the 204 probe failed
  bool STANDARD_INTERNET = false;    // the home-page probe failed

  void on_create() override;
  void on_enable() override;
  void on_update() override;
  // The consent panel's accept: both start-up steps again. The name is the game's own.
  void _ACCEPT();

  void CAMERA_ANIM();
  void SET_GRAPHICS_PROFILE(int profile);
  void CHGA();
  static int GetSDKLevel();
  engine::Sequence CheckInternetConnection(std::function<void(bool)> callback);
  engine::Sequence CheckInternetConnection2(std::function<void(bool)> callback);

  void OPEN_OPTIONS();
  void CLOSE_OPTIONS();
  void OPEN_CARRER();
  void CLOSE_CARRER();
  void CLOSE_WELCOME();
  void OPEN_ADDON_MENU();
  void CLOSE_ADDON_MENU();
  void OPEN_HISTORY();
  void CLOSE_HISTORY();
  void OPEN_GALLERY();
  void OPEN_GALLERY_();
  void CLOSE_GALLERY_();
  void QUIT();
  void QUIT_YES();
  void QUIT_NO();
  void OPEN_GDPR_OPTIONS();
  void CLOSE_GDPR_OPTIONS();

  void OPEN_RATE();
  void CLOSE_RATE();
  void OPEN_RATE_URL();
  void OPEN_MORVEK();
  void CLOSE_MORVEK();
  void OPEN_MORVEK_URL();
  void OPEN_NO_ADS();
  void OPEN_NO_ADS_URL();
  void CLOSE_NO_ADS_URL();
  void OPEN_FB_();
  void OPEN_FB_URL();
  void CLOSE_FB_();
  void OPEN_VK_();
  void OPEN_VK_URL();
  void CLOSE_VK_();
  void OPEN_PRIVACY();
  void OPEN_PRIVACY2();
  // The three more-games buttons.
  void OPEN_GAME_1();
  void OPEN_GAME_2();
  void OPEN_GAME_3();
  void Share(const std::string& text, const std::string& url, const std::string& related, const std::string& lang);
  void SHARE_FACEBOOK();
  void SHARE_VK();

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

  // What one panel handler switches: its sound first, then the shows, the
  // hides, both menu blurs and the menu music ("Keep" leaves an item alone).
  enum class Blur { Keep, On, Off };
  enum class Music { Keep, On, Off };
  enum class Sound { Click, CloseBook, None };
  using Panel = Object MENU_MANAGER::*;
  struct PanelSwitch {
    std::array<Panel, 2> show{};
    std::array<Panel, 4> hide{};
    Blur blur = Blur::Keep;
    Music music = Music::Keep;
    Sound sound = Sound::Click;
  };

 private:
  void switch_panels(const PanelSwitch& s);
  void play_click() const;
  void play_sound(const Object& sound) const;
  void set_blur(bool on) const;
  void set_music(bool on) const;
};

}  // namespace kovr
