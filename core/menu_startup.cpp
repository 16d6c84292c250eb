// MENU_MANAGER's start-up: the creation and enable steps of the menu scene, the first launch and the consent rerun.
#include <optional>
#include <string>
#include <utility>

#include "challenge_modes/hill_manager.h"
#include "core/scene_refs.h"
#include "challenge_modes/parking_manager.h"
#include "challenge_modes/racing_manager.h"
#include "challenge_modes/rally_manager.h"
#include "challenge_modes/traffic_manager.h"
#include "core/game.h"
#include "core/game_config.h"
#include "core/gpgs_manager.h"
#include "core/menu_manager.h"
#include "core/migrations.h"
#include "core/rustore.h"
#include "core/screen_fader.h"
#include "core/settings_options.h"
#include "core/show_ad.h"
#include "core/stored_key_names.h"
#include "core/stored_keys.h"
#include "core/transfer_data.h"
#include "platform/android_bridge.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "truck_world/dirt_zone.h"
#include "truck_world/water_control.h"
#include "truck_world/water_control1.h"
#include "truck_world/water_control2.h"

namespace kovr {
namespace {

constexpr int kGamepadControl = 3;
constexpr int kPuzzlePieces = 25;
// The completed picture hangs from 24 found pieces on, one short of the full
// set, as it always has: installs that stopped at 24 keep their picture.
constexpr int kPuzzleFrameAt = 24;

void set_main_texture(const std::shared_ptr<engine::Material>& m, const std::string& texture) {
  if (m) m->set_main_texture(texture);
}

template <class Effect>
void enable_on_cameras(const MENU_MANAGER& menu) {
  for (const auto& cam : {menu.CAMERA_1, menu.CAMERA_2, menu.CAMERA_3}) enable(component_of<Effect>(cam), true);
}

const engine::InstanceFields menu_fields = engine::InstanceFields::of<MENU_MANAGER>(
    "MENU_MANAGER", {
                        engine::member("PREMIUM_VERSION_", &MENU_MANAGER::PREMIUM_VERSION_),
                        engine::member("FIRST_MENU", &MENU_MANAGER::FIRST_MENU),
                        engine::member("current_camera", &MENU_MANAGER::current_camera),
                        engine::member("prize_position", &MENU_MANAGER::prize_position),
                        engine::member("prt", &MENU_MANAGER::prt),
                        engine::member("DESIGN", &MENU_MANAGER::DESIGN),
                        engine::member("change_camera_animation", &MENU_MANAGER::change_camera_animation),
                        engine::member("WHITE_LIST_INTERNET", &MENU_MANAGER::WHITE_LIST_INTERNET),
                        engine::member("STANDARD_INTERNET", &MENU_MANAGER::STANDARD_INTERNET),
                    });

// Read-only views for scripts: both menu blurs on, the menu music on.
engine::InstanceField menu_view(std::string name, bool (*read)(const MENU_MANAGER&)) {
  // The pointer must be a MENU_MANAGER, since the cast checks nothing. The setter returns false
  // without touching anything, which is what makes the field read-only.
  auto get = [read](void* o) { return read(*static_cast<const MENU_MANAGER*>(o)); };
  return {std::move(name), [get](void* o) { return std::string(get(o) ? "true" : "false"); },
          [get](void* o) { return std::optional<engine::FieldValue>(get(o)); },
          [](void*, const engine::FieldValue&) { return false; }};
}

// Stricter than the test in CAMERA_ANIM: one blur alone, or a missing one, reads as false here.
bool blur_on(const MENU_MANAGER& m) { return m.BLUR && m.BLUR->enabled() && m.BLUR2 && m.BLUR2->enabled(); }

bool music_on(const MENU_MANAGER& m) {
  auto* src = m.game_object().get_component<engine::AudioSource>();
  return src && src->enabled();
}

const engine::InstanceFields menu_views = engine::InstanceFields::of<MENU_MANAGER>(
    "MENU_MANAGER", {menu_view("BLUR_ON", blur_on), menu_view("MUSIC_ON", music_on)});

// The scores are static members, so they outlive a scene and have to be cleared for each manager
// class.
template <class Manager>
void zero_season_scores() {
  Manager::SCORES_SEASON_1 = 0;
  Manager::SCORES_SEASON_2 = 0;
  Manager::SCORES_SEASON_3 = 0;
}

}  // namespace

int MENU_MANAGER::GetSDKLevel() {
  // An unreadable level becomes 0, so a minimum-level test on it fails rather than passes.
  return engine::android::get_static_int(engine::android::build_version_class, "SDK_INT").value_or(0);
}

void MENU_MANAGER::on_create() {
  // These two come first because the steps below that read stored keys, such as CONTROL and
  // LANGUAGE, need the store open and the restored values in place.
  open_save_store();
  restore_persistent_set_from_save_file();

  // Both flags are inverted: true means the probe failed. The answers may arrive after this method
  // has gone on, so code that reads the flags early can still see their earlier values.
  engine::start_sequence(*this, CheckInternetConnection([this](bool ok) { WHITE_LIST_INTERNET = !ok; }));
  engine::start_sequence(*this, CheckInternetConnection2([this](bool ok) { STANDARD_INTERNET = !ok; }));

  if (!RUSTORE::RUSTOREAPPLICATION) GPGSManager::Initialize();
  SDK_INT = GetSDKLevel();

  // The driving scene dirties and snows these shared materials.
  set_main_texture(STEKLO_NORM, SUMMER_STEKLO);
  set_main_texture(DIRT_MAT_WHEEL, NORM_WHEEL);
  set_main_texture(DIRT_MAT_KOVR, NORM_KUZOV);
  set_main_texture(DIRT_MAT_KUZOV, NORM_PRICEP);

  // on_enable reads PREMIUM_VERSION to decide on ads and the rating panel, so it has to be copied
  // from the instance field before that method runs.
  PREMIUM_VERSION = PREMIUM_VERSION_;
  if (PREMIUM_VERSION) {
    for (const auto& o : {REC, PREMIUM1, PREMIUM2, NEW_PREMIUM, NEW_PREMIUM2, PREMIUM5, PREMIUM6}) show(o, false);
    for (const auto& o : {PREMIUM, PREMIUM3, PREMIUM4}) show(o, true);
  }

  engine::set_sleep_timeout(engine::kSleepNever);
  show(REKLAMA_SPONSOR, false);
  GAME::JOYSTICK_ENABLE = key::CONTROL.get() == kGamepadControl ? 1 : 0;

  APPLY_KUBOK();
  // Both start hidden. on_enable shows them on a normal launch and leaves them hidden on the first
  // one, where WELCOME_ takes the screen.
  show(PRIZES, false);
  show(MAIN_MENU_UI, false);

  GAME::LANGUAGE = key::LANGUAGE.get();

  zero_season_scores<PARKING_MANAGER>();
  zero_season_scores<TRAFFIC_MANAGER>();
  zero_season_scores<RACING_MANAGER>();
  zero_season_scores<RALLY_MANAGER>();
  zero_season_scores<HILL_MANAGER>();
}

void MENU_MANAGER::on_enable() {
  // Left over from a driving scene that was quit inside a zone.
  DIRT_ZONE::GRAZZ = false;
  WATER_CONTROL::IN_WATER = false;
  WATER_CONTROL1::IN_WATER1 = false;
  WATER_CONTROL2::IN_WATER2 = false;

  if (!PREMIUM_VERSION) initialise_primary_ads();
  engine::set_time_scale(1);

  // Puts the view back to camera 1 with current_camera to match, because CAMERA_ANIM works out the
  // next view from that number: 0 here makes camera 2 next.
  show(CAMERA_3, false);
  enable(component_of<engine::Camera>(CAMERA_1), true);
  enable(component_of<ScreenFader2>(CAMERA_1), true);
  show(CAMERA_1_EFFECT, true);
  show(CAMERA_2_EFFECT, false);
  current_camera = 0;
  prize_position = 0;

  FIRST_MENU = key::FIRST_LAUNCH.get();
  run_version_migrations();

  if (FIRST_MENU == 0) {
    key::BLOOM.set(0);
    show(WELCOME_, true);
    show(MAIN_MENU_UI, false);
    set_blur(true);
    if (!write_first_launch_defaults({engine::screen_width(), engine::screen_height()}))
      engine::log_error("First launch: the defaults could not be saved; they are written again at the next start");
    FIRST_MENU = 1;
  } else {
    show(PRIZES, true);
    show(MAIN_MENU_UI, true);
  }

  // Same conditions as the gates in OPEN_RACING and OPEN_RALLY. They must change together, or
  // these objects would disagree with what the buttons do.
  if (key::PARKING_MEDAL[20].get() <= 3) show(RACING_ZAMOK, false);
  if (key::TRAFFIC_LEVEL[20].get() == 2) show(RALLY_ZAMOK, false);

  // Runs before repair_stored_settings, so CHECK_DESIGN has to cope with an out-of-range number
  // itself.
  CHECK_DESIGN();

  // Done while SCREEN is absent: the display size is recorded, SCREEN marks it as done, and the
  // save happens at once instead of waiting for a later one.
  if (!key::SCREEN.exists()) {
    key::SCR_WIDTH.set(engine::screen_width());
    key::SCR_HEIGHT.set(engine::screen_height());
    key::SCREEN.set(1);
    engine::stored_settings().save();
  }

  // Stays ahead of the reads below, so graphics, sound and language come from values that have
  // been through the migrations, first-launch defaults and repair.
  repair_stored_settings();

  if (key::VINTAGE.get() == 1) enable_on_cameras<engine::VintageEffect>(*this);
  const bool shadows = key::SHADOW.get() == 1;
  show(SHADOW, shadows);
  show(SHADOW2, shadows);

  GAME::LEAVES = key::LEAVES.get();
  GAME::MASTER_VOLUME = key::MASTER_VOLUME.get();
  engine::set_listener_volume(GAME::MASTER_VOLUME * 10);
  GAME::LANGUAGE = key::LANGUAGE.get();

  engine::set_quality_level(key::TEXTURE.get());
  SET_GRAPHICS_PROFILE(key::GRAPHICS_PROFILE.get());

  apply_resolution(key::RESOLUTION.get());
  apply_filtering(key::FILTER.get());

  if (key::NOISE.get() == 1) enable_on_cameras<engine::NoiseEffect>(*this);

  // This check and the next come after the menu was shown above, because each may hide it again
  // and turn the blur on for its own panel.
  if (KUBOK_UI && KUBOK_UI->active_self()) {
    show(MAIN_MENU_UI, false);
    set_blur(true);
  }

  if (!PREMIUM_VERSION && key::RATE_AFTER_GAME.get() == 1) {
    show(RATE_AFTER_GAME, true);
    show(MAIN_MENU_UI, false);
    set_blur(true);
  }

  // Counted from zero each time, as _ACCEPT can run this method again in the same scene. 23 pieces
  // leave FRAME alone, 24 or 25 show it.
  prt = 0;
  for (int i = 0; i < kPuzzlePieces; ++i)
    if (key::PAZL_PART[i].get() == 1) ++prt;
  if (prt >= kPuzzleFrameAt) show(FRAME, true);

  CHGA();
}

// Runs the whole start-up again once the consent panel is hidden. Creation goes first, as
// on_enable relies on the open store and on PREMIUM_VERSION. Steps added to either method must
// bear being repeated: the probes, for instance, are started anew.
void MENU_MANAGER::_ACCEPT() {
  show(GDPR_UI, false);
  on_create();
  on_enable();
}

}  // namespace kovr
