// The career-mode button: its label and colour by the stored mode, and the switch between the two.
#include "core/change_mode.h"

#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

const engine::InstanceFields change_mode_fields =
    engine::InstanceFields::of<CHANGE_MODE>("CHANGE_MODE", {engine::member("LANG", &CHANGE_MODE::LANG)});

constexpr engine::Color kSimulatorColour{0.0f, 0.8f, 1.0f, 0.9f};
constexpr engine::Color kArcadeColour{0.2f, 1.0f, 0.0f, 0.9f};

}  // namespace

void CHANGE_MODE::on_enable() {
  LANG = key::LANGUAGE.get();
  const bool russian = LANG == "RUSSIAN";
  // Anything but arcade reads as the simulator, which is what the drive does.
  const bool arcade = key::CARRER_MODE.get() == 1;
  if (engine::Text* label = TXT.get())
    label->text = arcade ? (russian ? "РЕЖИМ: АРКАДА" : "MODE: ARCADE")
                         : (russian ? "РЕЖИМ: СИМУЛЯТОР" : "MODE: SIMULATOR");
  if (auto* image = game_object().get_component<engine::Image>()) image->color = arcade ? kArcadeColour : kSimulatorColour;
}

void CHANGE_MODE::CHANGE_LANG() {
  const int mode = key::CARRER_MODE.get();
  if (mode == 1)
    key::CARRER_MODE.set(0);
  else if (mode == 0)
    key::CARRER_MODE.set(1);
  else
    return;
  engine::stored_settings().save();
  on_enable();
  if (engine::GameObject* page = CARRER_OBJ.get()) {
    page->set_active(false);
    page->set_active(true);
  }
}

}  // namespace kovr
