// The welcome panel's language: the device's language on the first start, and the flag button.
#include "core/change_lang.h"

#include <string_view>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "core/stored_key_names.h"
#include "platform/android_bridge.h"
#include "platform/class_state.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

// Chooses Russian or English, stores the choice and redraws the welcome panel to match. on_enable
// starts from the device's language and CHANGE from the opposite of SWITCH; both then call
// set_language, which updates the store and GAME::LANGUAGE, and show_language, which updates
// SWITCH, the flag and the texts.
struct PanelTexts {
  std::string_view name, confirm, greeting;
};
constexpr PanelTexts kRussianTexts{"Русский", "Хорошо", "Добро Пожаловать!"};
constexpr PanelTexts kEnglishTexts{"English", "Okay", "Welcome!"};

const engine::InstanceFields change_lang_fields = engine::InstanceFields::of<CHANGE_LANG>(
    "CHANGE_LANG", {engine::member("SWITCH", &CHANGE_LANG::SWITCH), engine::member("RUS", &CHANGE_LANG::RUS),
                    engine::member("ENG", &CHANGE_LANG::ENG)});

// A label that is not set is skipped, so the panel works with some of its texts absent.
void set_text(const engine::Ref<engine::Text>& t, std::string_view value) {
  if (t) t->text = std::string(value);
}

}  // namespace

void CHANGE_LANG::on_enable() {
  const bool english = language_for_system(engine::android::system_language()) == kEnglish;
  set_language(english);
  engine::stored_settings().save();
  show_language(english);
}

void CHANGE_LANG::CHANGE() {
  // With SWITCH true this gives false, so Russian is stored and shown; show_language then flips
  // SWITCH for the next press.
  const bool english = !SWITCH;
  set_language(english);
  show_language(english);
}

void CHANGE_LANG::set_language(bool english) {
  key::LANGUAGE.set(std::string(english ? kEnglish : kRussian));
  // Read back from the store, so the running game and the stored setting hold the same value.
  GAME::LANGUAGE = key::LANGUAGE.get();
}

void CHANGE_LANG::show_language(bool english) {
  SWITCH = english;
  if (IMG) IMG->sprite = english ? ENG : RUS;
  show(welcome_rus, !english);
  show(welcome_eng, english);
  const PanelTexts& t = english ? kEnglishTexts : kRussianTexts;
  set_text(TEXT, t.name);
  set_text(TEXT2, t.confirm);
  set_text(TEXT3, t.greeting);
}

}  // namespace kovr
