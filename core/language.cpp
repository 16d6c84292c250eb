// The text choice and the three language components that act at each enable.
#include "core/language.h"

#include <cmath>

#include "core/game.h"
#include "platform/class_state.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Turns GAME::LANGUAGE into texts, sprites and visible objects. Texts, sprites and object pairs
// decide through language_is_russian, while CHECK_LANG_ compares both names itself and may match
// neither. The components read the language when enabled, so a later change reaches them at their
// next enable.
const engine::InstanceFields set_img_fields = engine::InstanceFields::of<SET_IMG_>(
    "SET_IMG_", {engine::member("RUS", &SET_IMG_::RUS), engine::member("ENG", &SET_IMG_::ENG)});
const engine::InstanceFields tut_change_fields = engine::InstanceFields::of<TUT_CAHNGE>(
    "TUT_CAHNGE", {engine::member("RUS", &TUT_CAHNGE::RUS), engine::member("ENG", &TUT_CAHNGE::ENG)});
const engine::InstanceFields check_lang_fields = engine::InstanceFields::of<CHECK_LANG_>(
    "CHECK_LANG_", {engine::member("RUS", &CHECK_LANG_::RUS), engine::member("ENG", &CHECK_LANG_::ENG)});

}  // namespace

bool language_is_russian() { return GAME::LANGUAGE == kRussian; }

std::string_view pick_text(std::string_view russian, std::string_view english) {
  return language_is_russian() ? russian : english;
}

std::string_view language_for_system(std::string_view system_language) {
  return system_language == "Russian" ? kRussian : kEnglish;
}

std::string money_text(int roubles) { return std::to_string(roubles) + std::string(pick_text(" Руб", " Rub")); }

std::string percent_text(float fraction) {
  // The default rounding mode sends halves to the even neighbour.
  const float whole = std::nearbyint(fraction * 100.0f);
  // NaN or an infinity has no integer value and the cast below would be undefined for it, so such
  // a fraction reads as "0 %".
  if (!std::isfinite(whole)) return "0 %";
  return std::to_string(static_cast<long long>(whole)) + " %";
}

void SET_IMG_::on_enable() {
  if (auto* image = game_object().get_component<engine::Image>()) image->sprite = std::string(pick_text(RUS, ENG));
}

void TUT_CAHNGE::on_enable() {
  // The side not chosen must already be hidden, or both show.
  const engine::Ref<engine::GameObject>& shown = language_is_russian() ? RUS : ENG;
  if (shown) shown->set_active(true);
}

void CHECK_LANG_::on_enable() {
  // With both flags set the object hides in either language; with neither it stays.
  const bool other_language = (RUS && GAME::LANGUAGE == kEnglish) || (ENG && GAME::LANGUAGE == kRussian);
  if (other_language) game_object().set_active(false);
}

}  // namespace kovr
