// The dashboard buttons: engine, assists, the headlight switch and its three states, indicators, wipers, lights off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "platform/vehicle.h"

namespace kovr {

class VTX_UIDashboardButton : public engine::Component {
 public:
  enum ButtonType {
    Start = 0,
    ABS = 1,
    ESP = 2,
    TCS = 3,
    Headlights = 4,
    LeftIndicator = 5,
    RightIndicator = 6,
    ALL_INDICATOR = 7,
    Gear = 8,
    Dvorniki = 9,
    Headlights_S = 10,
  };
  static constexpr engine::Color kOffTint{1, 1, 1, 0.5f};
  static constexpr engine::Color kLowTint{0, 1, 0, 0.6f};
  static constexpr engine::Color kHighTint{0, 0.2f, 1, 0.6f};
  static constexpr engine::Color kBrokenTint{1, 0, 0, 0.7f};

  ButtonType _buttonType = Start;
  engine::Ref<engine::GameObject> LIGHT1, LIGHT2, UP_LIGHT, UP_LIGHT2;
  std::shared_ptr<engine::Material> FARA_OFF, FARA_ON, FARA_DESTROY, UPFARA_OFF, UPFARA_ON;
  std::string BLIZ, DAL;  // icons: low beam, high beam
  engine::AudioClipHandle CLICK;
  engine::Ref<engine::GameObject> KOVR;
  engine::Ref<engine::VehicleController> carControllers;
  std::vector<engine::Ref<engine::GameObject>> ALL_IND;

  // The switch's next state: off, low beam, high beam, off again.
  static void step_headlights(engine::VehicleController& car);

  void on_start() override;
  void on_enable() override;
  void on_update() override;
  // The player's click on the button.
  void OnClick();
  // The headlight switch shows off without touching the beams (then broken, if they are).
  void LIGHTS_OFF();
  void Check();

 private:
  bool is_lights() const;
  // The "LIGHTS" button of the scene (this one, for the switch itself).
  VTX_UIDashboardButton* lights_button() const;
  void show_beams();
  void show_off();
  void show_broken();
  void tint(const engine::Color& c);
  engine::Color tint() const;
  static bool broken();
};

}  // namespace kovr
