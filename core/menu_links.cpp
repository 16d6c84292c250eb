// MENU_MANAGER's outward links, sharing, the rate prompt's answer and the career page's rewarded bonus grants.
#include <string>
#include <string_view>

#include "cargo_career/carrer_manager.h"
#include "core/game.h"
#include "core/saturating.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/scene_refs.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "platform/android_bridge.h"
#include "platform/stored_settings.h"

namespace kovr {
namespace {

using M = MENU_MANAGER;
using Blur = M::Blur;

// Stored both when the player goes to the store page and when CLOSE_MORVEK dismisses the prompt,
// so the value doesn't tell the two apart.
constexpr int kRateAnswered = 2;
constexpr int kBonusMoney = 5000;
// ADD_BENZ sets the tank to one of these two amounts; it doesn't add to what is left.
constexpr int kSingleTank = 175;
constexpr int kDoubleTank = 350;

// These numbers travel through the int CARRER_MANAGER::BONUS_TYPE: a PLAY_ method writes one and
// the matching ADD_ method compares against it. Counting from 1 leaves 0 matching no offer.
enum class BonusOffer { Money = 1, Fuel = 2, Repair = 3 };

// The truck's seven wear levels and the hand brake, as the driving scene reads them.
constexpr const FloatKey* kWearKeys[] = {&key::ENGINE_LEVEL_, &key::GEAR_LEVEL_,  &key::BRAKE_LEVEL_, &key::LIGHTS_LEVEL_,
                                         &key::DVORN_LEVEL_,  &key::RUL_LEVEL_, &key::KUZOV_LEVEL_, &key::HAND_BRAKE_};

// The views point at string literals, which live for the whole run, so share_texts can hand out
// references and callers copy only where a std::string is required.
struct ShareTexts {
  std::string_view invitation;
  std::string_view title;
  std::string_view lang;
};

constexpr ShareTexts kRussian{
    .invitation = "Присоединяйся ко мне в симуляторе DORVANTA: KOVR! Здесь тебя ждет много приключений и испытаний "
                  "на легендарном советском грузовик KOVR!",
    .title = "Dorvanta: KOVR",
    .lang = "ru",
};
constexpr ShareTexts kEnglish{
    .invitation = "Join me in the simulator DORVANTA: KOVR! Here you will find many adventures and trials on the "
                  "legendary Soviet KOVR truck!",
    .title = "Dorvanta: KOVR",
    .lang = "en",
};

// The match is exact: any value other than "RUSSIAN" gives the English texts. The language is read
// on each call, so a change applies to the next share.
const ShareTexts& share_texts() { return GAME::LANGUAGE == "RUSSIAN" ? kRussian : kEnglish; }

// The tables hold member pointers, not objects, so they can be constants that exist before a menu
// does. Array slots left out are null pointers, and an unnamed sound or music field keeps its
// default: Click and Keep.
constexpr M::PanelSwitch kOpenRate{
    .show = {&M::RATE}, .hide = {&M::ADDON_MENU_UI, &M::MAIN_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseRate{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::ADDON_MENU_UI, &M::RATE}, .blur = Blur::Off};
// Both RATE_AFTER_GAME and RATE are hidden because the rate button on either panel calls
// OPEN_RATE_URL.
constexpr M::PanelSwitch kOpenRateUrl{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::RATE_AFTER_GAME, &M::ADDON_MENU_UI, &M::RATE}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenMorvek{.show = {&M::ANOTHER_GAMES}, .hide = {&M::ADDON_MENU_UI}, .blur = Blur::On};
// RATE_AFTER_GAME is in the list because its LATER_BTN shares CLOSE_MORVEK with the other-games
// page.
constexpr M::PanelSwitch kCloseMorvek{.show = {&M::MAIN_MENU_UI},
                                      .hide = {&M::RATE_AFTER_GAME, &M::ADDON_MENU_UI, &M::ANOTHER_GAMES},
                                      .blur = Blur::Off};
constexpr M::PanelSwitch kOpenMorvekUrl{.show = {&M::ADDON_MENU_UI}, .hide = {&M::ANOTHER_GAMES}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenNoAds{
    .show = {&M::NO_ADS}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kOpenNoAdsUrl{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::ADDON_MENU_UI, &M::NO_ADS}, .blur = Blur::Off};
constexpr M::PanelSwitch kCloseNoAdsUrl{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::NO_ADS, &M::ADDON_MENU_UI}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenFb{
    .show = {&M::FACE_BOOK}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kOpenFbUrl{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::FACE_BOOK, &M::ADDON_MENU_UI}, .blur = Blur::Off};
constexpr M::PanelSwitch kCloseFb{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::ADDON_MENU_UI, &M::FACE_BOOK}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenVk{.show = {&M::VK}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseVk{.show = {&M::MAIN_MENU_UI}, .hide = {&M::ADDON_MENU_UI, &M::VK}, .blur = Blur::Off};
constexpr M::PanelSwitch kPlayBonus{.show = {&M::CARRER_UI}, .hide = {&M::GET_BONUS}, .blur = Blur::Off};
constexpr M::PanelSwitch kPlayFuel{.show = {&M::CARRER_UI}, .hide = {&M::GET_FUEL}, .blur = Blur::Off};
constexpr M::PanelSwitch kPlayRemont{.show = {&M::CARRER_UI}, .hide = {&M::GET_REMONT}, .blur = Blur::Off};

void open(std::string_view url) { engine::android::open_url(std::string(url)); }

// An empty reference is skipped, so a grant still goes through when the offer's button was never
// wired.
void hide(const engine::Ref<engine::GameObject>& o) {
  if (o) o->set_active(false);
}

void answer_rate_prompt() { key::RATE_AFTER_GAME.set(kRateAnswered); }

}  // namespace

// ---- rate, other games, the ad-free edition ---------------------------------------

void MENU_MANAGER::OPEN_RATE() { switch_panels(kOpenRate); }
void MENU_MANAGER::CLOSE_RATE() { switch_panels(kCloseRate); }

void MENU_MANAGER::OPEN_RATE_URL() {
  // The answer is stored and the main menu restored before the link opens, so both are done by the
  // time the player leaves for another app.
  answer_rate_prompt();
  switch_panels(kOpenRateUrl);
  open(store_address(link_config().store_page, link_config().alternative_store_page));
}

void MENU_MANAGER::OPEN_MORVEK() { switch_panels(kOpenMorvek); }

void MENU_MANAGER::CLOSE_MORVEK() {
  // Closing the other-games page counts as an answer to the rate prompt too, since both close
  // buttons end up here.
  answer_rate_prompt();
  hide(RATE_AFTER_GAME);
  switch_panels(kCloseMorvek);
}

void MENU_MANAGER::OPEN_MORVEK_URL() {
  switch_panels(kOpenMorvekUrl);
  open(store_address(link_config().developer_page, link_config().alternative_developer_page));
}

void MENU_MANAGER::OPEN_NO_ADS() { switch_panels(kOpenNoAds); }

void MENU_MANAGER::OPEN_NO_ADS_URL() {
  switch_panels(kOpenNoAdsUrl);
  open(link_config().no_ads_store_page);
}

void MENU_MANAGER::CLOSE_NO_ADS_URL() { switch_panels(kCloseNoAdsUrl); }

void MENU_MANAGER::OPEN_GAME_1() {
  // No panel changes here, so there is no switch_panels call to play the click.
  play_click();
  open(store_address(link_config().other_game_1, link_config().alternative_other_game_1));
}

void MENU_MANAGER::OPEN_GAME_2() {
  play_click();
  open(store_address(link_config().other_game_2, link_config().alternative_other_game_2));
}

void MENU_MANAGER::OPEN_GAME_3() { open(link_config().other_game_3); }

void MENU_MANAGER::OPEN_PRIVACY() { open(link_config().privacy_policy); }
void MENU_MANAGER::OPEN_PRIVACY2() { open(link_config().engine_privacy_policy); }

// ---- sharing and the social group --------------------------------------------------

void MENU_MANAGER::OPEN_FB_() { switch_panels(kOpenFb); }

void MENU_MANAGER::OPEN_FB_URL() {
  switch_panels(kOpenFbUrl);
  SHARE_FACEBOOK();
}

void MENU_MANAGER::CLOSE_FB_() { switch_panels(kCloseFb); }
void MENU_MANAGER::OPEN_VK_() { switch_panels(kOpenVk); }

void MENU_MANAGER::OPEN_VK_URL() {
  switch_panels(kCloseVk);
  open(link_config().social_group_page);
  REPORT_ACHIEVEMENT(AchievementRole::SocialGroupOpened);
}

void MENU_MANAGER::CLOSE_VK_() { switch_panels(kCloseVk); }

void MENU_MANAGER::Share(const std::string& text, const std::string& url, const std::string& related,
                         const std::string& lang) {
  open(microblog_share_link(text, url, related, lang));
}

void MENU_MANAGER::SHARE_FACEBOOK() {
  const ShareTexts& t = share_texts();
  Share(std::string(t.invitation), std::string(link_config().store_page), "", std::string(t.lang));
}

void MENU_MANAGER::SHARE_VK() {
  const ShareTexts& t = share_texts();
  open(social_share_link(link_config().store_page, t.title, t.invitation, link_config().share_image));
}

// ---- the career page's rewarded bonus offers ------------------------------------------

void MENU_MANAGER::PLAY_BONUS() {
  // The type has to be set before ADD_MONEY_, which pays nothing when it finds another offer's
  // number. The grant follows SHOW_AD in the same call, and the career page is switched back in
  // before the balance changes.
  CARRER_MANAGER::BONUS_TYPE = static_cast<int>(BonusOffer::Money);
  SHOW_AD(AdShowKind::Bonus);
  switch_panels(kPlayBonus);
  ADD_MONEY_();
}

void MENU_MANAGER::PLAY_FUEL() {
  // As in PLAY_BONUS, the type comes first; with Money's 1 still in place, ADD_BENZ would hide its
  // button and leave the tank as it was.
  CARRER_MANAGER::BONUS_TYPE = static_cast<int>(BonusOffer::Fuel);
  SHOW_AD(AdShowKind::Bonus);
  switch_panels(kPlayFuel);
  ADD_BENZ();
}

void MENU_MANAGER::PLAY_REMONT() {
  CARRER_MANAGER::BONUS_TYPE = static_cast<int>(BonusOffer::Repair);
  SHOW_AD(AdShowKind::Bonus);
  switch_panels(kPlayRemont);
  ADD_REMONT();
}

void MENU_MANAGER::ADD_MONEY_() {
  hide(MONEY);
  // The money pays once per run, however the dialog was reached again.
  const bool paid_before = MONEYS;
  MONEYS = true;
  if (CARRER_MANAGER::BONUS_TYPE == static_cast<int>(BonusOffer::Money) && !paid_before) {
    // The record is loaded only by the driving scene; from a cold start the
    // static still reads 0, so the stored balance is the base of the bonus.
    GAME::PLAYER_MONEY = saturating_add(key::PLAYER_MONEY.get(), kBonusMoney);
    // With 1200 stored, the sum is 6200; close to the top of the range saturating_add caps the
    // result where plain addition would overflow. Reading the key back keeps the static equal to
    // what is stored.
    key::PLAYER_MONEY.set(GAME::PLAYER_MONEY);
    GAME::PLAYER_MONEY = key::PLAYER_MONEY.get();
  }
  engine::stored_settings().save();
}

void MENU_MANAGER::ADD_BENZ() {
  hide(FUEL);
  if (CARRER_MANAGER::BONUS_TYPE == static_cast<int>(BonusOffer::Fuel)) {
    GAME::BENZIN_DOUBLEBAK = key::BENZIN_DOUBLEBAK.get();
    // An exact 1 selects the double tank. With 40 left and the flag at 0 the tank becomes 175;
    // with the flag at 1 it becomes 350. The flag is reread from the store first, so a stale
    // static can't pick the wrong size.
    GAME::BENZIN_CURRENT = GAME::BENZIN_DOUBLEBAK == 1 ? kDoubleTank : kSingleTank;
    key::BENZIN_CURRENT.set(GAME::BENZIN_CURRENT);
  }
  engine::stored_settings().save();
}

void MENU_MANAGER::ADD_REMONT() {
  hide(REMONT);
  // Writes 1.0 to the eight keys in kWearKeys, hand brake included, whatever they held. The stored
  // values change; no static is updated here.
  if (CARRER_MANAGER::BONUS_TYPE == static_cast<int>(BonusOffer::Repair))
    for (const FloatKey* wear : kWearKeys) wear->set(1.0f);
  engine::stored_settings().save();
}

}  // namespace kovr
