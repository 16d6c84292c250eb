// The screen fades: a black layer over everything that clears when a scene opens, and the driving scene's ready-to-drive flag.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"

namespace kovr {

enum class FadeState { In = 0, Out = 1, Stop = 2, InEnd = 3, OutEnd = 4 };

// What both faders share: the balance, its bounds and the drawing. The
// balance is the black layer's alpha; above 1 it draws opaque, so the
// delays hold the screen black or clear for a while.
class ScreenFade : public engine::Component {
 public:
  float fadeSpeed = 1.0f;     // balance units per second of game time; x1.5 at creation
  float fromInDelay = 0.5f;   // extra balance above fully black at the start
  float fromOutDelay = 0.2f;  // extra balance below fully clear before the fade ends
  float fadeBalance = 0;
  FadeState fadeState = FadeState::Out;
  engine::Color fadeColor{0, 0, 0, 1};
  std::string colorTexture;
  int fs = 0;  // 0 until the component has been created once

  void on_create() override;
  void on_draw_gui() override;

 protected:
  // Alpha from the balance, then the balance moves by its state.
  void advance();
  // The audio source on the fader's own object.
  void enable_sound(bool on);
};

class ScreenFader : public ScreenFade {
 public:
  // The driving scene's opening fade has cleared (and the snow scene is in
  // on the snow map): the truck may move.
  static inline bool YES = false;

  void on_create() override;
  void on_enable() override;
  void on_late_update() override;
};

// The same fade without the scene's ready flag; it starts half a unit lower.
class ScreenFader2 : public ScreenFade {
 public:
  void on_enable() override;
  void on_late_update() override;
};

}  // namespace kovr
