// LANG_CHANGE's one translation at start.
#include "core/lang_change.h"

#include "core/game.h"
#include "core/language.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Gives a label its text for the current language at start, looking for a 3D text first and for a
// UI text if there is none, and then removes itself.
const engine::InstanceFields lang_change_fields = engine::InstanceFields::of<LANG_CHANGE>(
    "LANG_CHANGE", {engine::member("RUS", &LANG_CHANGE::RUS), engine::member("ENG", &LANG_CHANGE::ENG),
                    engine::member("PHONE_MESSAGE", &LANG_CHANGE::PHONE_MESSAGE)});

}  // namespace

void LANG_CHANGE::on_start() {
  if (auto* text3d = game_object().get_component<engine::Text3D>()) {
    text3d->text = language_is_russian() ? RUS : ENG;
  } else if (auto* text = game_object().get_component<engine::Text>()) {
    if (GAME::LANGUAGE == kEnglish)
      text->text = ENG;
    else if (!PHONE_MESSAGE)
      text->text = RUS;
  }
  // Passing `this` removes the component alone, so the label's object stays with its text.
  engine::destroy(this);
}

}  // namespace kovr
