// The repair station's upgrades page: five levelled upgrades, eleven one-off
// items, the tyre selector and the suspension-height change, all sold
// through one purchase dialog.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/engine.h"

namespace kovr {

class CTO_UPGRADE : public engine::Component {
 public:
  // 0 nothing, 1..5 levelled upgrades, 6..16 items, 17..19 tyre types, -99 the suspension change.
  static inline int UPGRADE_ID = 0;
  // The suspension heights being previewed, shared with every wheel's PODVES_CHANGE.
  static inline float BACK_WHEELS_HEIGHT = 0;
  static inline float FRONT_WHEELS_HEIGHT = 0;

  bool CTO_1 = false, CTO_2 = false, CTO_3 = false;
  engine::Ref<engine::GameObject> CAM, UPGRADE_UI, MAIN_UI, MAIN_UI_, PODVES_UI_, UPGRADE_UI2, BUY_UI, BUY;
  engine::Ref<engine::GameObject> BUY_ITEM, BUY_COST, NAME_, COST_, DECR_NAME, DECR_TEXT, DECR_IMAGE, DECR_IMAGE_,
      NO_DESCR;
  std::string ENG_SPR, TORMOZ_SPR, CONTROL_SPR, KPP_SPR, AERO_SPR, ITEM_SPR, WHEELS_SPR;
  engine::Ref<engine::GameObject> ENG_LEVEL, TORMOZ_LEVEL, CONTROL_LEVEL, KPP_LEVEL, AERO_LEVEL;
  engine::Ref<engine::GameObject> ENG_COST, TORMOZ_COST, CONTROL_COST, KPP_COST, AERO_COST;
  int ENG_COST_ = 0, TORMOZ_COST_ = 0, CONTROL_COST_ = 0, KPP_COST_ = 0, AERO_COST_ = 0;
  engine::Ref<engine::GameObject> ENG_POLOSA, TORMOZ_POLOSA, CONTROL_POLOSA, KPP_POLOSA, AERO_POLOSA;
  engine::Ref<engine::GameObject> UPG_ITEM1, UPG_ITEM2, UPG_ITEM3, UPG_ITEM4, UPG_ITEM5, UPG_ITEM6, UPG_ITEM7,
      UPG_ITEM8, UPG_ITEM9, UPG_ITEM10, UPG_ITEM11;
  int TEMP_COST_ITEM = 0;
  engine::AudioClipHandle UPGRADE_AUDIO, WHEEL_AUDIO;
  // The tyre selector.
  engine::Ref<engine::GameObject> WHEELS_TEXT;
  int wheels = 0;       // the type shown
  int wheels_temp = 0;  // the type fitted when the page opened
  engine::Ref<engine::GameObject> STD_WHEELS, STD_WHEELS2, VEZD_WHEELS, VEZD_WHEELS2, HIGH_WHEELS, HIGH_WHEELS2;
  // The suspension page.
  engine::Ref<engine::GameObject> BACK_SLIDER, FRONT_SLIDER;

  void on_enable() override;
  void on_update() override;

  void SELECT(int id);
  void BUY_();
  void ACCEPT_BUY();
  void CANCEL_BUY();
  void EXIT();
  void INIT_UPGRADE();
  void CHECK_BUY_();
  // Tyres and suspension.
  void CHECK_WHEELS();
  void NEXT_WHEELS();
  void PREV_WHEELS();
  void CHANGE_WHEELS();
  void PODVES_OPEN();
  void PODVES_CLOSE();
  void RESET_PODVES();

 private:
  void opening();
  void close_dialog();
  int level_price(int id) const;
  void show_description(std::string_view name, std::string_view text, int price, const std::string& sprite);
  void show_tyre(bool forward);
  bool can_buy(int id) const;
  void charge(int price);
  void station_camera();
  void set_buy(bool usable);
};

}  // namespace kovr
