// The career page of the menu: its two layouts, the bonus offers and when they are due, its panels and the garage.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/camera_effects.h"
#include "platform/engine.h"
#include "platform/rendering.h"

namespace kovr {

class MENU_MANAGER;

// On the career menu. The offers' confirm buttons and their grants are the
// menu's own (MENU_MANAGER::PLAY_BONUS ...); the page decides when an offer
// shows: when it is due and an ad is ready to go with it.
class CARRER_MANAGER : public engine::Component {
 public:
  static inline bool NEED_SHOW_BONUS = false;   // the money offer is due
  static inline bool NEED_SHOW_FUEL = false;    // the fuel offer is due
  static inline bool NEED_SHOW_REMONT = false;  // the repair offer is due
  static inline int BONUS_TYPE = 0;             // the offer being taken (BonusOffer)

  using Object = engine::Ref<engine::GameObject>;
  engine::Ref<MENU_MANAGER> MM;  // its connectivity flags
  Object MONEY, FUEL, REMONT;    // the three offer buttons
  Object MONEY_LOAD;             // shown while an offer's ad loads
  Object GET_BONUS, GET_FUEL, GET_REMONT;
  Object CHANGE_MODE;  // the career-mode switch, shown with CONTINUE_BUTTON
  Object PREMIUM;      // the ad-free edition's badge
  Object PLAYER_MONEY;  // text
  Object CARRER_UI, DESIGN_UI, TARGETS_UI, COMPLETE_UI, GARAGE_UI, INFO_BOX;
  Object CONTINUE_BUTTON, CONTINUE_BUTTON1, CONTINUE_BUTTON2, NEW_GAME_BUTTON, DESIGN_BUTTON, TARGETS_BUTTON,
      GARAGE_BUTTON;
  Object CAM1, CAM2, MAIN_BACKGROUND, GARAGE_BACKGROUND;
  engine::Ref<engine::Component> CP;  // the garage's colour picker
  // The display truck's rust, wheel dirt, cab dirt, paint and skin.
  std::shared_ptr<engine::Material> RUST_KUZOV, DIRT_MAT_WHEEL, DIRT_MAT_KOVR, KOVR_COLOR, KOVR_SKIN;
  std::string GLOSS;  // reflection cube of the standard gloss
  Object CLICK;
  engine::Ref<engine::BlurEffect> BLUR, BLUR2;
  // The colours page's own leave step, run first when the garage closes: that
  // page writes the money it charged only there.
  std::function<void()> EXIT_COLORS;

  void on_enable() override;
  void on_update() override;
  void CHECK_CONTINUE();

  void BONUS_OPEN();
  void CANCEL_BONUS();
  void FUEL_OPEN();
  void CANCEL_FUEL();
  void REMONT_OPEN();
  void CANCEL_REMONT();
  void OPEN_TARGETS();
  void CLOSE_TARGETS();
  void CLOSE_COMPLETE();
  void OPEN_DESIGN();
  void CLOSE_DESIGN();
  void OPEN_GARAGE();
  void CLOSE_GARAGE();

  // One panel handler: the click, one panel shown, up to two hidden, both blurs.
  using Panel = Object CARRER_MANAGER::*;
  struct PanelSwitch {
    Panel show;
    Panel hide[2];
    bool blur;
  };

 private:
  void switch_panels(const PanelSwitch& s);
  void set_blur(bool on) const;
  bool ad_ready() const;
  void offer(bool due, const Object& button, bool ready);
  void write_money_line();
  void clean_display_truck();
  void restart_colour_picker(bool first, bool second);
};

// The condition components on the page's objects: each tests its rule when
// its object is enabled.

// The money offer once a day: due unless the stored "DATE" is today's name.
class CHECK_MONEY : public engine::Component {
 public:
  std::string data;  // today's day of the week in English ("Monday" ...)
  void on_enable() override;
};

// The fuel offer: due at 120 L or less, 170 L or less with the double tank.
class CHECK_BENZIN : public engine::Component {
 public:
  void on_enable() override;
};

// The repair offer: due at a mean wear level of 0.65 or less.
class CHECK_REMONT : public engine::Component {
 public:
  float CAR_LEVEL = 0;  // the mean of the five wear levels it counts
  void on_enable() override;
};

// Hides its object once a licence is owned.
class CHECK_LICENCSE : public engine::Component {
 public:
  void on_enable() override;
};

// The English name of the day of the week of the wall clock's today.
std::string today_name();

}  // namespace kovr
