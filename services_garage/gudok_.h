// The horn shop of the accessories page: listen to the 21 horns and buy one
// as the truck's horn. Each list entry is a HORN_.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"

namespace kovr {

class GUDOK_ : public engine::Component {
 public:
  static inline int ID = 0;                 // the chosen horn
  static inline bool HORN_SELECT = false;  // a horn was played and is neither bought nor cancelled
  static constexpr int kPrice = 5000;

  std::vector<engine::AudioClipHandle> HORNS;  // by horn id, 0 the standard horn
  engine::Ref<engine::GameObject> COLLIDERS_AUDIO;  // the truck's horn
  engine::Ref<engine::GameObject> BUY, BUY_UI, BUY_NAME, BUY_COST, UI_ACS, _SCROLL1;
  engine::AudioClipHandle BUY_AUDIO;
  float scrl = 0;

  void on_enable() override;
  void on_update() override;

  void PLAY_HORN();
  void BUY_();
  void ACCEPT();
  void CANCEL_BUY();

 private:
  const engine::AudioClipHandle* horn(int id) const;
};

// One horn of the list.
class HORN_ : public engine::Component {
 public:
  int ID_ = 0;
  void SELECT_HORN();
};

}  // namespace kovr
