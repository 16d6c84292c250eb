// Small helpers the service panels share: texts, bars, sums of money and the money's colour.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"
#include "core/language.h"
#include "core/scene_refs.h"
#include "platform/ui.h"

namespace kovr {

inline constexpr engine::Color kPanelWhite{1, 1, 1, 1};
inline constexpr engine::Color kPanelRed{1, 0, 0, 1};

inline void set_text(const engine::Ref<engine::GameObject>& o, std::string_view s) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::string(s);
}

inline void set_fill(const engine::Ref<engine::GameObject>& o, float fill) {
  if (auto* image = component_of<engine::Image>(o)) image->fill_amount = fill;
}

inline std::string roubles(int amount) { return std::to_string(amount) + std::string(pick_text(" Руб", " Rub")); }

// White while the money is 0 or more, red once it is negative.
inline void colour_by_money(const engine::Ref<engine::GameObject>& o) {
  if (auto* t = component_of<engine::Text>(o)) t->color = GAME::PLAYER_MONEY >= 0 ? kPanelWhite : kPanelRed;
}

inline bool toggle_on(const engine::Ref<engine::GameObject>& o) {
  const auto* t = component_of<engine::Toggle>(o);
  return t && t->is_on;
}

// A toggle or a button, whichever the object carries.
inline void set_interactable(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* t = component_of<engine::Toggle>(o)) t->interactable = on;
  if (auto* b = component_of<engine::Button>(o)) b->interactable = on;
}

}  // namespace kovr
