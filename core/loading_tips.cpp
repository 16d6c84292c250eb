// LOADING_HINTS's draw at each enable.
#include "core/loading_tips.h"

#include <string>

#include "core/language.h"
#include "platform/class_state.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace kovr {
namespace {

const engine::InstanceFields loading_hints_fields =
    engine::InstanceFields::of<LOADING_HINTS>("LOADING_HINTS", {engine::member("RND", &LOADING_HINTS::RND)});

}  // namespace

void LOADING_HINTS::on_enable() {
  const std::span<const LoadingTip> tips = loading_tips();
  RND = engine::random_range(0, static_cast<int>(tips.size()));
  // A test queue can hand over any number; a tip outside the list leaves the text.
  if (RND < 0 || static_cast<std::size_t>(RND) >= tips.size()) return;
  const LoadingTip& tip = tips[static_cast<std::size_t>(RND)];
  if (auto* text = game_object().get_component<engine::Text>())
    text->text = std::string(pick_text(tip.russian, tip.english));
}

}  // namespace kovr
