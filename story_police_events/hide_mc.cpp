// HIDE_MC: the story's completion pop-up, its reward lines and the one payment of each task's reward.
#include "story_police_events/hide_mc.h"

#include <cmath>

#include "core/game.h"
#include "core/saturating.h"
#include "core/menu_manager.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/class_state.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "story_police_events/mission_manager.h"

namespace kovr {

const engine::InstanceFields hide_mc_fields = engine::InstanceFields::of<HIDE_MC>(
    "HIDE_MC", {engine::member("SHOW_TIME", &HIDE_MC::SHOW_TIME), engine::member("g", &HIDE_MC::g),
                engine::member("ga", &HIDE_MC::ga)});

namespace {

// Whole percent of a level, halves to the even neighbour, whatever the floating-point rounding mode is.
long whole_percent(float xp) {
  const float v = xp * 10000.0f / 100.0f;
  const float down = std::floor(v);
  const float rest = v - down;
  long n = static_cast<long>(down);
  if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
  return n;
}

void set_text(const engine::Ref<engine::GameObject>& o, std::string text) {
  if (auto* t = component_of<engine::Text>(o)) t->text = std::move(text);
}

}  // namespace

std::string reward_money_line(int money, bool russian) {
  return "+ " + std::to_string(money) + (russian ? " Руб" : " Rub");
}

std::string reward_xp_line(float xp, bool russian) {
  return "+ " + std::to_string(whole_percent(xp)) + (russian ? "% Опыта" : "% XP");
}

void HIDE_MC::on_enable() {
  g = 0;
  ga = 0;
  show(UI, false);
  SHOW_TIME = kShowTime;
  play_at_camera(POPUP_SND);
  if (auto* anim = game_object().get_component<engine::Animator>()) {
    anim->set_enabled(false);
    anim->set_enabled(true);
  }
  const bool russian = GAME::LANGUAGE == "RUSSIAN";
  set_text(MONEY, reward_money_line(MISSION_MANAGER::BONUS_MONEY, russian));
  set_text(XP, reward_xp_line(MISSION_MANAGER::BONUS_XP, russian));
  // A task's end pays once: the pop-up shown again over the same end shows its reward without paying it again.
  if (MISSION_MANAGER::REWARD_DUE) {
    MISSION_MANAGER::REWARD_DUE = false;
    GAME::PLAYER_MONEY = saturating_add(GAME::PLAYER_MONEY, MISSION_MANAGER::BONUS_MONEY);
    GAME::PLAYER_XP += MISSION_MANAGER::BONUS_XP;
    key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
    key::PLAYER_XP.set(GAME::PLAYER_XP);
    engine::stored_settings().save();
  }
  ga = 1;
}

void HIDE_MC::on_update() {
  if (SHOW_TIME > 0) SHOW_TIME -= engine::delta_time();
  if (SHOW_TIME >= kCloseAt) return;
  if (!MENU_MANAGER::PREMIUM_VERSION && g == 0) {
    SHOW_AD(AdShowKind::Rewarded);
    g = 1;
  }
  if (auto* anim = game_object().get_component<engine::Animator>()) anim->set_enabled(false);
  SHOW_TIME = kShowTime;
  show(UI, true);
  game_object().set_active(false);
}

}  // namespace kovr
