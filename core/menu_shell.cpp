// MENU_MANAGER's shell: panel handlers, gates, the camera alternation, consent options, probes and the garage design.
#include <string>

#include "core/gpgs_manager.h"
#include "core/link_config.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/rustore.h"
#include "core/scene_refs.h"
#include "core/screen_fader.h"
#include "core/stored_key_names.h"
#include "platform/android_bridge.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/web.h"

namespace kovr {
namespace {

using M = MENU_MANAGER;
using Blur = M::Blur;
using Music = M::Music;
using Sound = M::Sound;

// Idle main-menu seconds between two views.
constexpr float kCameraChangeSeconds = 14;
constexpr int kProbeTimeoutSeconds = 5;
// Medal codes 1..3 are gold, silver and bronze; 4 is none.
constexpr int kRacingGateMedal = 3;
constexpr int kRallyGateLevelDone = 2;

// Open and close tables mirror each other and are applied by switch_panels. A field left out takes
// the default that PanelSwitch declares. A blur or music change made by an opening table has to be
// undone by its closing one, because the handlers between them do not reset it.
constexpr M::PanelSwitch kOpenOptions{.show = {&M::OPTIONS}, .hide = {&M::MAIN_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseOptions{.show = {&M::MAIN_MENU_UI}, .hide = {&M::OPTIONS}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenCarrer{.show = {&M::CARRER_MENU}, .hide = {&M::MAIN_MENU_UI}, .music = Music::Off};
constexpr M::PanelSwitch kCloseCarrer{.show = {&M::MAIN_MENU_UI}, .hide = {&M::CARRER_MENU}, .music = Music::On};
constexpr M::PanelSwitch kOpenNewCarrer{.show = {&M::NEW_CARRER}, .hide = {&M::CARRER_MENU}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseNewCarrer{.show = {&M::CARRER_MENU}, .hide = {&M::NEW_CARRER}, .blur = Blur::Off};
// The first dialog gives way to NEW_CARRER_UI with the blur still on; kAcceptNewCarrer2 is the
// step that clears it.
constexpr M::PanelSwitch kAcceptNewCarrer{.show = {&M::NEW_CARRER_UI}, .hide = {&M::NEW_CARRER}, .blur = Blur::On};
constexpr M::PanelSwitch kAcceptNewCarrer2{
    .show = {&M::CARRER_MENU}, .hide = {&M::NEW_CARRER, &M::NEW_CARRER_UI}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenParking{.show = {&M::PARKING_UI}, .hide = {&M::MAIN_MENU_UI}, .music = Music::Off};
constexpr M::PanelSwitch kCloseParking{.show = {&M::MAIN_MENU_UI}, .hide = {&M::PARKING_UI}, .music = Music::On};
constexpr M::PanelSwitch kOpenTraffic{.show = {&M::TRAFFIC_UI}, .hide = {&M::MAIN_MENU_UI}, .music = Music::Off};
constexpr M::PanelSwitch kCloseTraffic{.show = {&M::MAIN_MENU_UI}, .hide = {&M::TRAFFIC_UI}, .music = Music::On};
constexpr M::PanelSwitch kOpenVosxod{.show = {&M::CLOSED_VOSXOD}, .hide = {&M::MAIN_MENU_UI}, .music = Music::Off};
constexpr M::PanelSwitch kCloseVosxod{.show = {&M::MAIN_MENU_UI}, .hide = {&M::CLOSED_VOSXOD}, .music = Music::On};
constexpr M::PanelSwitch kOpenRacing{.show = {&M::RACING_MANAGER_, &M::RACING_UI},
                                     .hide = {&M::MAIN_MENU_UI},
                                     .blur = Blur::On,
                                     .music = Music::Off};
constexpr M::PanelSwitch kRacingLocked{.show = {&M::CLOSED_RACING}, .hide = {&M::MAIN_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseRacing{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::RACING_UI}, .blur = Blur::Off, .music = Music::On};
constexpr M::PanelSwitch kCloseClosedRacing{.show = {&M::MAIN_MENU_UI}, .hide = {&M::CLOSED_RACING}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenRally{.show = {&M::RALLY_MANAGER_, &M::RALLY_UI},
                                    .hide = {&M::MAIN_MENU_UI},
                                    .blur = Blur::On,
                                    .music = Music::Off};
constexpr M::PanelSwitch kRallyLocked{.show = {&M::CLOSED_RALLY}, .hide = {&M::MAIN_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseRally{
    .show = {&M::MAIN_MENU_UI}, .hide = {&M::RALLY_UI}, .blur = Blur::Off, .music = Music::On};
constexpr M::PanelSwitch kCloseClosedRally{.show = {&M::MAIN_MENU_UI}, .hide = {&M::CLOSED_RALLY}, .blur = Blur::Off};
// Undoes what the first launch in on_enable sets up: WELCOME_ shown, main menu hidden, blur on.
// PRIZES is listed because on_enable shows it only when the launch is not the first.
constexpr M::PanelSwitch kCloseWelcome{
    .show = {&M::MAIN_MENU_UI, &M::PRIZES}, .hide = {&M::ADDON_MENU_UI, &M::WELCOME_}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenAddon{.show = {&M::ADDON_MENU_UI}, .hide = {&M::MAIN_MENU_UI}};
constexpr M::PanelSwitch kCloseAddon{.show = {&M::MAIN_MENU_UI}, .hide = {&M::ADDON_MENU_UI}};
constexpr M::PanelSwitch kOpenHistory{.show = {&M::HISTORY_UI}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}};
// Goes back to ADDON_MENU_UI, not to the main menu, which is hidden here too. One sound is played
// per switch, so the book sound replaces the click.
constexpr M::PanelSwitch kCloseHistory{
    .show = {&M::ADDON_MENU_UI}, .hide = {&M::MAIN_MENU_UI, &M::HISTORY_UI}, .sound = Sound::CloseBook};
constexpr M::PanelSwitch kOpenGallery{
    .show = {&M::GALLERY}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kCloseGallery{
    .show = {&M::ADDON_MENU_UI}, .hide = {&M::MAIN_MENU_UI, &M::GALLERY}, .blur = Blur::Off};
constexpr M::PanelSwitch kQuit{.show = {&M::QUIT_GAME}, .hide = {&M::MAIN_MENU_UI, &M::ADDON_MENU_UI}, .blur = Blur::On};
constexpr M::PanelSwitch kQuitNo{.show = {&M::MAIN_MENU_UI}, .hide = {&M::QUIT_GAME}, .blur = Blur::Off};
constexpr M::PanelSwitch kOpenGdprOptions{.show = {&M::GDPR_OPTIONS}, .hide = {&M::GDPR_UI}, .sound = Sound::None};
constexpr M::PanelSwitch kCloseGdprOptions{.show = {&M::GDPR_UI}, .hide = {&M::GDPR_OPTIONS}, .sound = Sound::None};

engine::Toggle* toggle_of(const engine::Ref<engine::GameObject>& o) { return component_of<engine::Toggle>(o); }

// Used for the warning log. The switch has no default, so a compiler that checks enum switches can
// point at a value added later; such a value comes out as Unknown.
std::string result_text(engine::WebResult r) {
  switch (r) {
    case engine::WebResult::InProgress: return "InProgress";
    case engine::WebResult::Success: return "Success";
    case engine::WebResult::ConnectionError: return "ConnectionError";
    case engine::WebResult::ProtocolError: return "ProtocolError";
  }
  return "Unknown";
}

// One camera's view on or off: the camera, its fader, its companion object.
void set_view(const engine::Ref<engine::GameObject>& camera, const engine::Ref<engine::GameObject>& effect, bool on) {
  // All three parts must follow the same flag, or the two views would mix. CAMERA_ANIM therefore
  // calls this once for each camera, with opposite flags.
  show(effect, on);
  enable(component_of<engine::Camera>(camera), on);
  enable(component_of<ScreenFader2>(camera), on);
}

}  // namespace

// ---- shared steps ---------------------------------------------------------

void MENU_MANAGER::play_sound(const Object& sound) const {
  play_at_camera(sound);
}

void MENU_MANAGER::play_click() const { play_sound(CLICK); }

// The two blur components have to change together: CAMERA_ANIM stops its clock when either one is
// on.
void MENU_MANAGER::set_blur(bool on) const {
  enable(BLUR.get(), on);
  enable(BLUR2.get(), on);
}

// The menu music is the source on the menu component's own object; a menu
// without one simply stays quiet.
void MENU_MANAGER::set_music(bool on) const { enable(game_object().get_component<engine::AudioSource>(), on); }

// Applies one table in a fixed order: sound, panels to show, panels to hide, blur, music. Since
// hiding comes second, a panel named in both lists would end hidden.
void MENU_MANAGER::switch_panels(const PanelSwitch& s) {
  switch (s.sound) {
    case Sound::Click: play_click(); break;
    case Sound::CloseBook: play_sound(CLOSE_BOOK); break;
    case Sound::None: break;
  }
  // A null entry is skipped. The others are member pointers resolved on this menu, so the constant
  // tables need no scene objects.
  for (Panel p : s.show)
    if (p) show(this->*p, true);
  for (Panel p : s.hide)
    if (p) show(this->*p, false);
  // Keep is tested first because the comparison after it would read Keep as off and clear a blur
  // that should stay.
  if (s.blur != Blur::Keep) set_blur(s.blur == Blur::On);
  if (s.music != Music::Keep) set_music(s.music == Music::On);
}

// ---- per frame -------------------------------------------------------------

void MENU_MANAGER::on_update() {
  if (KOVR_ALPHA) KOVR_ALPHA->set_main_texture(KOVR_ALPHA_NORM);
  CAMERA_ANIM();
  // In the RuStore variant all four sign-in icons stay hidden, whatever the sign-in state.
  // Otherwise one pair is visible: GPG_ON and GPG_ON2 when signed in, GPG_OFF and GPG_OFF2 when
  // not.
  const bool icons = !RUSTORE::RUSTOREAPPLICATION;
  const bool signed_in = GPGSManager::IsAuthenticated();
  show(GPG_ON, icons && signed_in);
  show(GPG_ON2, icons && signed_in);
  show(GPG_OFF, icons && !signed_in);
  show(GPG_OFF2, icons && !signed_in);
}

void MENU_MANAGER::CAMERA_ANIM() {
  // The clock runs only while the uncovered main menu is active. A failed condition pauses the
  // count without clearing it: after 10 seconds in the menu and a visit to the options, a little
  // over 4 more seconds bring the next view.
  const bool blurred = (BLUR && BLUR->enabled()) || (BLUR2 && BLUR2->enabled());
  if (active_self(MAIN_MENU_UI) && !active_self(HISTORY_UI) && !active_self(CAMERA_3) && !blurred)
    change_camera_animation += engine::delta_time();
  if (change_camera_animation <= kCameraChangeSeconds) return;
  // Anything other than 0 becomes 0, so a stray number gets back into the pair of views at the
  // next change.
  current_camera = current_camera == 0 ? 1 : 0;
  const bool second = current_camera == 1;
  set_view(CAMERA_1, CAMERA_1_EFFECT, !second);
  set_view(CAMERA_2, CAMERA_2_EFFECT, second);
  change_camera_animation = 0;
}

// ---- settings the start-up applies ------------------------------------------

void MENU_MANAGER::SET_GRAPHICS_PROFILE(int profile) {
  // Profile 2 follows the display, so a 120 Hz screen gets a target of 120. An unknown number
  // leaves the current target as it was.
  switch (profile) {
    case 2: engine::set_target_frame_rate(engine::refresh_rate()); break;
    case 1: engine::set_target_frame_rate(60); break;
    case 0: engine::set_target_frame_rate(30); break;
    default: break;
  }
}

// Only the value 1 of CURRENT_MAP means winter; every other number gives the summer buttons.
// SUMMER_LOAD_BUT is not hidden here, it just stops responding on the winter map, while
// WINTER_LOAD_BUT is both hidden and disabled on the summer one.
void MENU_MANAGER::CHGA() {
  const bool snow = key::CURRENT_MAP.get() == 1;
  show(WINTER_LOAD_BUT, snow);
  if (auto* b = component_of<engine::Button>(SUMMER_LOAD_BUT)) b->interactable = !snow;
  if (auto* b = component_of<engine::Button>(WINTER_LOAD_BUT)) b->interactable = snow;
  show(SUMMER_LOAD, !snow);
  show(WINTER_LOAD, snow);
}

void MENU_MANAGER::CHECK_DESIGN() {
  // DESIGN takes the stored number even when it is out of range, so code that indexes with the
  // field must check it again. With 4 textures, 0 to 3 are applied, while 4 and -1 are only
  // logged.
  DESIGN = key::GARAGE_DESIGN.get();
  // A restored or damaged store can hold any number; the wall keeps its look then.
  if (DESIGN < 0 || static_cast<std::size_t>(DESIGN) >= GARAGE_TEXTURE.size()) {
    engine::log("Garage design " + std::to_string(DESIGN) + " has no texture; the wall is left as it is");
    return;
  }
  if (GARAGE_MATERIAL) GARAGE_MATERIAL->set_main_texture(GARAGE_TEXTURE[static_cast<std::size_t>(DESIGN)]);
}

// ---- connectivity probes ----------------------------------------------------

engine::Sequence MENU_MANAGER::CheckInternetConnection(std::function<void(bool)> callback) {
  // HEAD asks for the headers alone, since only the status matters. The callback is taken by
  // value, so it lives in the coroutine frame across the wait below; a reference could dangle by
  // then.
  auto request = engine::WebRequest::head(std::string(link_config().probe_204));
  request->set_timeout(kProbeTimeoutSeconds);
  co_await engine::wait_for(request->send());
  // Stays false unless the request succeeds with status 200 or 204. A finished request with
  // another code, say 202, is logged and still counts as no connection.
  bool ok = false;
  if (request->result() != engine::WebResult::Success) {
    engine::log_warning("Ошибка проверки интернета: " + result_text(request->result()) +
                        " | Детали: " + request->error());
  } else if (request->response_code() == 200 || request->response_code() == 204) {
    ok = true;
  } else {
    engine::log_warning("Сеть есть, но получен неожиданный код ответа: " +
                        std::to_string(request->response_code()) + ". Возможно, это страница блокировки прокси.");
  }
  // Called on failure too, so on_create gets its flag set either way. An empty function is
  // allowed.
  if (callback) callback(ok);
  request->dispose();
}

engine::Sequence MENU_MANAGER::CheckInternetConnection2(std::function<void(bool)> callback) {
  auto request = engine::WebRequest::get(std::string(link_config().probe_home));
  co_await engine::wait_for(request->send());
  // Judged by the error text alone; the status code is not looked at.
  if (callback) callback(request->error().empty());
}

// ---- panel handlers ----------------------------------------------------------

void MENU_MANAGER::OPEN_OPTIONS() { switch_panels(kOpenOptions); }
void MENU_MANAGER::CLOSE_OPTIONS() { switch_panels(kCloseOptions); }
void MENU_MANAGER::OPEN_CARRER() { switch_panels(kOpenCarrer); }
void MENU_MANAGER::CLOSE_CARRER() { switch_panels(kCloseCarrer); }
void MENU_MANAGER::OPEN_NEW_CARRER() { switch_panels(kOpenNewCarrer); }
void MENU_MANAGER::CLOSE_NEW_CARRER() { switch_panels(kCloseNewCarrer); }
void MENU_MANAGER::ACCEPT_NEW_CARRER() { switch_panels(kAcceptNewCarrer); }
void MENU_MANAGER::ACCEPT_NEW_CARRER2() { switch_panels(kAcceptNewCarrer2); }

// Pattern shared by the mode panels: opening switches the panels and then starts CEHCK_KBK as a
// sequence, which can run on over later frames; closing calls APPLY_KUBOK before the panels change
// back.
void MENU_MANAGER::OPEN_PARKING() {
  switch_panels(kOpenParking);
  engine::start_sequence(*this, CEHCK_KBK());
}

void MENU_MANAGER::CLOSE_PARKING() {
  APPLY_KUBOK();
  switch_panels(kCloseParking);
}

void MENU_MANAGER::OPEN_TRAFFIC() {
  switch_panels(kOpenTraffic);
  engine::start_sequence(*this, CEHCK_KBK());
}

void MENU_MANAGER::CLOSE_TRAFFIC() {
  APPLY_KUBOK();
  switch_panels(kCloseTraffic);
}

void MENU_MANAGER::OPEN_VOSXOD() {
  switch_panels(kOpenVosxod);
  engine::start_sequence(*this, CEHCK_KBK());
}

void MENU_MANAGER::CLOSE_VOSXOD() {
  APPLY_KUBOK();
  switch_panels(kCloseVosxod);
}

void MENU_MANAGER::OPEN_RACING() {
  // A lower medal number is better: 3 still opens the racing panel, 4 shows the locked one.
  // on_enable hides RACING_ZAMOK by the same test, so the two conditions must agree.
  if (key::PARKING_MEDAL[20].get() > kRacingGateMedal) {
    switch_panels(kRacingLocked);
    return;
  }
  switch_panels(kOpenRacing);
  engine::start_sequence(*this, CEHCK_KBK());
}

void MENU_MANAGER::CLOSE_RACING() {
  APPLY_KUBOK();
  switch_panels(kCloseRacing);
}

// Nothing was started when the locked notice opened, so APPLY_KUBOK is not called here, unlike in
// CLOSE_RACING.
void MENU_MANAGER::CLOSE_CLOSE_RACING() { switch_panels(kCloseClosedRacing); }

void MENU_MANAGER::OPEN_RALLY() {
  // Tested for equality, so any other stored number, even a higher one, keeps the rally locked.
  // on_enable uses the same test for RALLY_ZAMOK.
  if (key::TRAFFIC_LEVEL[20].get() != kRallyGateLevelDone) {
    switch_panels(kRallyLocked);
    return;
  }
  switch_panels(kOpenRally);
  engine::start_sequence(*this, CEHCK_KBK());
}

void MENU_MANAGER::CLOSE_RALLY() {
  APPLY_KUBOK();
  switch_panels(kCloseRally);
}

void MENU_MANAGER::CLOSE_CLOSE_RALLY() { switch_panels(kCloseClosedRally); }

void MENU_MANAGER::CLOSE_WELCOME() {
  REPORT_ACHIEVEMENT(AchievementRole::WelcomeClosed);
  switch_panels(kCloseWelcome);
  // Comes after the switch, so the menu is already in its normal state when the restore offer is
  // checked.
  CHECK_RESTORE_OFFER();
}

void MENU_MANAGER::OPEN_ADDON_MENU() { switch_panels(kOpenAddon); }
void MENU_MANAGER::CLOSE_ADDON_MENU() { switch_panels(kCloseAddon); }
void MENU_MANAGER::OPEN_HISTORY() { switch_panels(kOpenHistory); }
void MENU_MANAGER::CLOSE_HISTORY() { switch_panels(kCloseHistory); }
void MENU_MANAGER::OPEN_GALLERY() { switch_panels(kOpenGallery); }

void MENU_MANAGER::OPEN_GALLERY_() {
  // Uses the same table as CLOSE_GALLERY_, so ADDON_MENU_UI is the panel left showing behind the
  // phone's gallery.
  switch_panels(kCloseGallery);
  // The plug-in opens the phone's gallery ("false": not the camera) and answers nothing.
  engine::android::call_static(std::string(link_config().gallery_plugin_class), "openCameraGallery",
                               {engine::android::current_activity().name, "false"});
}

void MENU_MANAGER::CLOSE_GALLERY_() { switch_panels(kCloseGallery); }
void MENU_MANAGER::QUIT() { switch_panels(kQuit); }

void MENU_MANAGER::QUIT_YES() {
  play_click();
  engine::android::quit_application();
}

void MENU_MANAGER::QUIT_NO() { switch_panels(kQuitNo); }

void MENU_MANAGER::OPEN_GDPR_OPTIONS() {
  auto* yes = toggle_of(YES_TOGGLE);
  auto* no = toggle_of(NO_TOGGLE);
  // Only a stored answer of 0 or 1 is copied to the toggles; with any other value they keep the
  // state they had. This happens before the panel appears.
  const int consent = key::GDPR_RESULT.get();
  if (consent == 1 || consent == 0) {
    if (yes) yes->set_is_on(consent == 1);
    if (no) no->set_is_on(consent == 0);
  }
  switch_panels(kOpenGdprOptions);
}

// Kept in memory only: the next save of the stored settings carries it.
void MENU_MANAGER::CLOSE_GDPR_OPTIONS() {
  // With neither toggle on, the stored answer stays as it was. With both on, the second line wins
  // and stores 0.
  if (auto* yes = toggle_of(YES_TOGGLE); yes && yes->is_on) key::GDPR_RESULT.set(1);
  if (auto* no = toggle_of(NO_TOGGLE); no && no->is_on) key::GDPR_RESULT.set(0);
  switch_panels(kCloseGdprOptions);
}

}  // namespace kovr
