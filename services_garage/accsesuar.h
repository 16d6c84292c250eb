// The repair station's accessories page: 22 cab items to buy, show and take
// off, previewed in place from inside the cab; the horn shop shares the page.
#pragma once

#include <array>

#include "platform/audio.h"
#include "platform/engine.h"

namespace kovr {

class ACCSESUAR : public engine::Component {
 public:
  static inline int chk = 0;  // 1: preview SKIN_::SHOW_ITEM on the next frame

  static constexpr int kStatic = 11;  // items 0..10 stand, 11..21 hang
  std::array<engine::Ref<engine::GameObject>, kStatic> STATIC_, DYNAMIC_;
  engine::Ref<engine::GameObject> CAT_1_, CAT_2_, CAT1_BUTT, CAT2_BUTT, _SCROLL, _SCROLL1, GUDOK, UI2, GUDOK_UI,
      BUY_UI, BUY_NAME, BUY_COST;
  float scrl = 0;
  int BUY_COST_ = 0;
  engine::AudioClipHandle BUY_AUDIO, APPLY_AUDIO;
  engine::Ref<engine::GameObject> INTERIER, INTERIER2, INTERIER3, DRIVER, HANDS, CAMERA, UI, MAIN_UI;
  bool CTO_1 = false, CTO_2 = false, CTO_3 = false;

  void on_enable() override;
  void on_update() override;

  void SEL_CAT_1();
  void SEL_CAT_2();
  void BUY_(int ID);
  void ACCEPT_BUY();
  void CANCEL_BUY();
  void APPLY_ITEM();
  void DELETE_ITEM();
  void EXIT();
  void HIDE_ALL();
  void CHECK_ITEMS();
  void UPD_BUY();

 private:
  void tabs(bool first);
  void station_camera(bool cab);
  void preview(int item);
};

}  // namespace kovr
