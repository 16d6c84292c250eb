// Boom gates and the car wash's doors: they open to the horn and close 3 s after the truck has gone.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sequence.h"

namespace kovr {

class BARRIER_CONTROL : public engine::Component {
 public:
  static inline int BARRIER_ = 0;       // 1 while the truck waits in a closed barrier's zone on screen
  static inline bool visible = false;   // the barrier mesh that last changed visibility is on screen

  int STATUS = 0;                       // 0 closed and waiting; 1 opened or refused until the close has run
  std::string OPEN, CLOSE;              // the boom gate's clips, played by name on its own object
  engine::AudioClipHandle SND_OPEN, SND_CLOSE;  // optional
  bool IS_WASHDOOR = false;             // a car-wash door: animator states instead of clips
  bool IS_WASHDOOR_EXIT = false;        // with IS_WASHDOOR: the exit door

  void on_start() override;
  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
  engine::Sequence CLOSE_BARIIER();

  // A close is waiting for its 3 s.
  bool closing() const { return closing_; }

 private:
  void open();
  bool closing_ = false;
};

// On a barrier's visible mesh: tells the barriers whether it is on screen.
class CHECK_BARREIR : public engine::Component {
 public:
  void on_became_visible() override;
  void on_became_invisible() override;
};

// The tag of the truck's second trigger collider, which barrier zones answer to.
inline constexpr std::string_view kBarrierTruckTag = "Player2";

}  // namespace kovr
