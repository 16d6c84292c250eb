// The HUD's small self-timed widgets: pop-up messages, pop-ins, fading texts, flashes, cut-ins, the phone and sounds.
//
// Each acts on the object it sits on when the object is shown, hidden, every
// frame or after the frame's updates; which object carries which is scene data.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/engine.h"

namespace kovr {

// A pop-up message that hides itself after 6 s of game time, or earlier while
// a warning or a modal panel claims the screen.
class AUTO_HIDE_MSG : public engine::Component {
 public:
  float SHOW_TIME = 0;
  engine::AudioClipHandle POPUP_SND;  // may be absent
  engine::Ref<engine::GameObject> BENZ_LOW, SLEEP_LOW;  // the low-fuel and sleep warnings
  bool is_PASSENGER_WINDOW = false;
  bool SAVE = false;
  bool LOAD = false;
  bool LICE = false;
  bool LEVEL_UP_UI = false;
  engine::Ref<engine::GameObject> LEVEL_UP_UI_;

  void on_enable() override;
  void on_update() override;
};

// Pops a message in at double height, shrinking to normal in 0.5 s.
class UI_MSG_EFFECT : public engine::Component {
 public:
  float x = 0;
  int start = 0;

  void on_enable() override;
  void on_late_update() override;
};

// A text that fades in, holds, fades out and hides. Its timer is not reset
// on a second showing, which therefore ends at once.
class HIDE_BY_TIME : public engine::Component {
 public:
  float timer = 0;
  bool stage = false;

  void on_enable() override;
  void on_update() override;
};

// A message timed in scaled time with a large factor: gone on the first
// driving frame, about 1.3 s of real time under the pause.
class HIDE_MESSAGE : public engine::Component {
 public:
  float timer = 0;
  bool CLIMB_MODE = false;

  void on_enable() override;
  void on_update() override;
};

// When shown, takes the brake pedal's picture and a canvas away.
class HIDE_UI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UI_CANVAS;
  engine::Ref<engine::GameObject> BRAKE_BUTTON;  // carries the image

  void on_enable() override;
};

// While shown, the stop-engine key cannot be pressed.
class HIDE_ENGINE : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UI_ENGINE;
  engine::Ref<engine::GameObject> STOP_KEY;  // carries the button

  void on_enable() override;
  void on_disable() override;
};

// A 3 s cut-in: a canvas goes away while the object's animation and sound play.
class door_ : public engine::Component {
 public:
  float time = 0;
  engine::Ref<engine::GameObject> canvass;  // carries the canvas

  void on_enable() override;
  void on_update() override;
};

// A full-screen flash: opaque for a second, then fading out.
class radar_effect : public engine::Component {
 public:
  float alpha = 0;
  bool checkpoint = false;  // green
  bool damage = false;      // black, over the checkpoint's green

  void on_enable() override;
  void on_update() override;
};

// The in-cab phone's clock, temperature and weather icon.
class MOBILE_UI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TIME, TEMPER;  // 3D texts
  engine::Ref<engine::GameObject> SPR;           // sprite renderer
  std::string SUN, CLOUD, RAIN;                  // sprites

  void on_enable() override;
  void on_update() override;

 private:
  void refresh();
};

// Sounds played when their object is shown.
class PHONE_SND : public engine::Component {
 public:
  engine::AudioClipHandle SND;
  void on_enable() override;
};

class POPUP_SND : public engine::Component {
 public:
  engine::AudioClipHandle _SND;
  void on_enable() override;
};

}  // namespace kovr
