// Scene data of the game core in "CARRER": the main camera, "GAME_MANAGMENT", the fader, the HUD, the panels and their buttons.
#include <array>

#include <string>
#include <string_view>

#include "core/game.h"
#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "core/screen_fader.h"
#include "core/transfer_data.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/log.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace kovr {
namespace {

using enum NodeKind;

// The HUD and the panels GAME shows and hides.
constexpr auto kHudNodes = std::to_array<SceneNode>({
    {.path = "/UI", .kind = Canvas},
    {.path = "/UI/CANVAS", .kind = Canvas},
    {.path = "/UI/CANVAS/GAME_UI"},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER"},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button", .kind = Image, .text = "brake_pedal"},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/GEAR_BUT1", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/GAME_UI/UI_PLAYER/GEAR_BUT2", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/GAME_UI/INDICATORS", .kind = Button},
    {.path = "/UI/CANVAS/GAME_UI/INDICATORS_WHEEL", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/GAME_UI/INDICATORS_ACC", .kind = Button, .active = false},
    {.path = "/UI/CANVAS/GAME_UI/BENZIN_TXT", .kind = Text, .text = "175 л"},
    {.path = "/UI/CANVAS/GAME_UI/LEVEL_TXT", .kind = Text, .text = "0 ур."},
    {.path = "/UI/CANVAS/GAME_UI/BENZIN_POINTS", .kind = Image, .text = "fuel_points"},
    {.path = "/UI/CANVAS/GAME_UI/SLEEP_POINTS", .kind = Image, .text = "sleep_points"},
    {.path = "/UI/CANVAS/GAME_UI/XP_BUTTON", .kind = Button},
    {.path = "/UI/CANVAS/ENGINE_RUN"},
    {.path = "/UI/CANVAS/SAVE_GAME_OBJ", .kind = Image, .active = false, .text = "save_icon"},
    {.path = "/UI/CANVAS/RESPECT_UI", .active = false},
    {.path = "/UI/CANVAS/RESPECT_UI/RESPECT_UI_POLOSA", .kind = Image, .text = "respect_bar"},
    {.path = "/UI/CANVAS/RESPECT_UI/RESPECT_UI_TEXT", .kind = Text},
    {.path = "/UI/CANVAS/RESPECT_UI/RESP_POLICE", .kind = Image, .text = "respect_police"},
    {.path = "/UI/CANVAS/RESPECT_UI/RESP_BANDIT", .kind = Image, .text = "respect_bandit"},
    {.path = "/UI/CANVAS/BENZ_END", .active = false},
    {.path = "/UI/CANVAS/WATER_END", .active = false},
    {.path = "/UI/CANVAS/DAMAGE_END", .active = false},
    {.path = "/UI/CANVAS/TURN_END", .active = false},
    {.path = "/UI/CANVAS/PAUSE_BUTTON", .kind = Button},
    // The pause panel; photo mode opens from it and keeps it up, so its
    // controls live here rather than on the hidden HUD.
    {.path = "/PAUSE_UI", .kind = Canvas, .active = false},
    {.path = "/PAUSE_UI/PAUSE_MAIN"},
    {.path = "/PAUSE_UI/PAUSE_MAIN/RESUME", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_MAIN/RESTART", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_MAIN/QUIT", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_MAIN/SETTINGS", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_MAIN/SKILLS", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_MAIN/PHOTO", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_RESTART", .active = false},
    {.path = "/PAUSE_UI/PAUSE_RESTART/YES", .kind = Button},
    {.path = "/PAUSE_UI/PAUSE_RESTART/NO", .kind = Button},
    {.path = "/PAUSE_UI/MENUQUIT", .active = false},
    {.path = "/PAUSE_UI/MENUQUIT/YES", .kind = Button},
    {.path = "/PAUSE_UI/MENUQUIT/NO", .kind = Button},
    {.path = "/PAUSE_UI/OPTIONS", .active = false},
    {.path = "/PAUSE_UI/OPTIONS/CLOSE", .kind = Button},
    {.path = "/PAUSE_UI/PHOTO_MODE1", .active = false},
    {.path = "/PAUSE_UI/PHOTO_MODE1/EXIT", .kind = Button},
    {.path = "/PAUSE_UI/PHOTO_MODE1/PEREMOTKA", .kind = Button},
    {.path = "/PAUSE_UI/PHOTO_MODE2", .active = false},
    {.path = "/PAUSE_UI/PHOTO_MODE2/SHOT", .kind = Button},
    {.path = "/PAUSE_UI/PHOTO_MODE2/SHOT2", .kind = Button},
    {.path = "/PAUSE_UI/PHOTO_MODE2/SHOT_MESSAGE", .kind = Text, .active = false, .text = "Фото сохранено в галерею"},
    {.path = "/PAUSE_UI/PHOTO_MODE2/HUE", .kind = Slider},
    {.path = "/PAUSE_UI/PHOTO_MODE2/SAT", .kind = Slider},
    {.path = "/PAUSE_UI/PHOTO_MODE2/BRIGHT", .kind = Slider},
    {.path = "/PAUSE_UI/PHOTO_MODE2/RESET", .kind = Button},
    {.path = "/XP_WINDOW", .kind = Canvas, .active = false},
    {.path = "/XP_WINDOW/CLOSE", .kind = Button},
    {.path = "/QUIT_RACE", .kind = Canvas, .active = false},
    {.path = "/QUIT_RACE/CONTINUE", .kind = Button},
    {.path = "/QUIT_CANVAS", .kind = Canvas, .active = false},
    {.path = "/GLOBAL_MAP_", .kind = Canvas, .active = false},
    // The driving colliders give way to photo mode's own while it is open.
    {.path = "/PHOTO_MODE_COLLIDER", .active = false},
    {.path = "/CAMERA_COLLIDERS"},
    {.path = "/CAMERA_COLLIDERS/COLLIDER1"},
    {.path = "/CAMERA_COLLIDERS/COLLIDER2"},
    {.path = "/CAMERA_COLLIDERS/COLLIDER3"},
});

// Children of /GAME_MANAGMENT, which build_record creates before it builds this table. wire_game
// finds them again by the same paths, so a path changed here must change there too.
constexpr auto kRecordNodes = std::to_array<SceneNode>({
    {.path = "/GAME_MANAGMENT/CLICK", .kind = Audio, .text = "click", .clip_length = 0.2f},
    {.path = "/GAME_MANAGMENT/BUY_SND", .kind = Audio, .text = "buy", .clip_length = 0.8f},
    {.path = "/GAME_MANAGMENT/PEN_SND", .kind = Audio, .text = "pen", .clip_length = 0.6f},
    {.path = "/GAME_MANAGMENT/FX_SOUND", .kind = Audio, .text = "presentiment", .clip_length = 2.0f},
});

// The buttons GAME answers, by path.
constexpr auto kGameButtons = std::to_array<ButtonBinding<GAME>>({
    {"/UI/CANVAS/PAUSE_BUTTON", &GAME::PAUSE},
    {"/UI/CANVAS/GAME_UI/XP_BUTTON", &GAME::OPEN_XP_WINDOW},
    {"/PAUSE_UI/PAUSE_MAIN/RESUME", &GAME::RESUME_GAME},
    {"/PAUSE_UI/PAUSE_MAIN/RESTART", &GAME::OPEN_RESTART},
    {"/PAUSE_UI/PAUSE_MAIN/QUIT", &GAME::OPEN_QUITMENU},
    {"/PAUSE_UI/PAUSE_MAIN/SETTINGS", &GAME::OPEN_OPTIONS},
    {"/PAUSE_UI/PAUSE_MAIN/SKILLS", &GAME::OPEN_XP_WINDOW},
    {"/PAUSE_UI/PAUSE_MAIN/PHOTO", &GAME::OPEN_PHOTOMODE},
    {"/PAUSE_UI/PHOTO_MODE1/EXIT", &GAME::EXIT_PHOTO},
    {"/PAUSE_UI/PHOTO_MODE1/PEREMOTKA", &GAME::PEREMOTKA},
    {"/PAUSE_UI/PHOTO_MODE2/SHOT", &GAME::TAKE_SCREENSHOT},
    {"/PAUSE_UI/PHOTO_MODE2/SHOT2", &GAME::TAKE_SCREENSHOT},
    {"/PAUSE_UI/PHOTO_MODE2/RESET", &GAME::RESET_},
    {"/PAUSE_UI/PAUSE_RESTART/YES", &GAME::RESTART_YES},
    {"/PAUSE_UI/PAUSE_RESTART/NO", &GAME::RESTART_NO},
    {"/PAUSE_UI/MENUQUIT/YES", &GAME::QUITMENU_YES},
    {"/PAUSE_UI/MENUQUIT/NO", &GAME::QUITMENU_NO},
    {"/PAUSE_UI/OPTIONS/CLOSE", &GAME::CLOSE_OPTIONS},
    {"/XP_WINDOW/CLOSE", &GAME::RESUME_GAME},
    {"/QUIT_RACE/CONTINUE", &GAME::RESUME_GAME},
});

// The opening fade: black for a third of a second, clear two thirds later.
void build_fader() {
  // A root object of its own, outside /UI, so hiding the HUD or a panel leaves the fade alone.
  auto& fader = engine::create_object("SCREEN_FADER");
  auto& sound = fader.add_component<engine::AudioSource>();
  sound.clip = engine::audio_clip("fade_ambience", 3.0f);
  sound.play_on_enable = true;
  // Left disabled with play_on_enable set, so the sound waits until something enables the source.
  sound.set_enabled(false);
  auto& f = fader.add_component<ScreenFader>();
  f.fadeSpeed = 1.0f;
  f.fromInDelay = 0.5f;
  f.fromOutDelay = 0.2f;
}

// The main camera with its image effects; photo mode's orbit camera rides on it.
void build_camera() {
  // The name matters: wire_game looks this object up as "/Main Camera" to hand out its effects and
  // orbit components.
  auto& cam = engine::create_object("Main Camera");
  cam.set_tag("MainCamera");
  cam.transform().set_position({0, 3, -8});
  auto& c = cam.add_component<engine::Camera>();
  // Nothing farther than 350 units from the camera is drawn.
  c.far_clip = 350;
  // All six image effects start disabled, so the picture is plain until one is switched on. They
  // must sit on the camera object itself, because wire_game gives GAME that object, not the single
  // effects, as BLUR, cc_saturation and FX_.
  cam.add_component<engine::BlurEffect>().set_enabled(false);
  cam.add_component<engine::HueSaturationEffect>().set_enabled(false);
  cam.add_component<engine::VignetteEffect>().set_enabled(false);
  cam.add_component<engine::NoiseEffect>().set_enabled(false);
  cam.add_component<engine::VintageEffect>().set_enabled(false);
  cam.add_component<engine::FrostEffect>().set_enabled(false);
  // Turned round the truck by drags until the engine starts, and in photo mode.
  auto& orbit = cam.add_component<engine::OrbitCamera>();
  // The orbit has no target yet; wire_game sets it to /KOVR_MAIN once the truck can be looked up.
  orbit.start_behind = true;
  // High enough to see over the body to the road ahead.
  orbit.distance = 12;
  // Taken as degrees, a pitch of 20 at distance 12 puts the camera about 12 × sin 20 = 4.1 units
  // above its target and 12 × cos 20 = 11.3 units away along the ground.
  orbit.pitch = 20;
  // Drag input is a component apart from the orbit itself, and GAME gets a reference to each,
  // ORB_SCR2 and ORB_SCR, so one can be handled without the other.
  cam.add_component<engine::OrbitCameraTouchInput>();
}

// The tint sliders: hue in degrees, saturation and brightness in per cent.
struct PhotoSlider {
  // Must equal the slider's path in kHudNodes; a path with no slider behind it is skipped when
  // binding.
  std::string_view path;
  // The kHudNodes entries of these sliders carry no range, so the limits come from here.
  float min, max;
  // Takes no argument: the value the slider reports is dropped in the binding, so the handler has
  // to read the slider for itself.
  void (GAME::*handler)();
};
// Each range is centred on 0. Hue covers a full turn, so -180 and 180 mean the same shift.
constexpr auto kPhotoSliders = std::to_array<PhotoSlider>({
    {"/PAUSE_UI/PHOTO_MODE2/HUE", -180, 180, &GAME::HUE_CHANGE},
    {"/PAUSE_UI/PHOTO_MODE2/SAT", -100, 100, &GAME::SAT_CHANGE},
    {"/PAUSE_UI/PHOTO_MODE2/BRIGHT", -100, 100, &GAME::BRIGHT_CHANGE},
});

// Gives each slider in kPhotoSliders its range and routes its changes to the matching GAME method;
// dragging HUE, for example, ends in HUE_CHANGE.
void bind_photo_sliders(GAME& g) {
  // The callbacks hold this reference instead of a plain GAME&, so one that fires after GAME is
  // gone gets null from get() and does nothing.
  const engine::Ref<GAME> game = g.ref_as<GAME>();
  for (const PhotoSlider& s : kPhotoSliders) {
    auto* slider = component_at<engine::Slider>(s.path);
    // A missing slider is passed over, and the others are still bound.
    if (!slider) continue;
    // The range goes in before the handler is attached, so setting the limits cannot run the
    // handler halfway through wiring.
    slider->min_value = s.min;
    slider->max_value = s.max;
    // The member pointer is copied into the callback, which therefore does not depend on the
    // loop's s after the loop ends.
    slider->on_value_changed([game, handler = s.handler](float) {
      if (GAME* target = game.get()) (target->*handler)();
    });
  }
}

// Builds the object that carries GAME and TRANSFER_DATA, then its sounds, then the fader. The
// object comes first because the paths in kRecordNodes lie beneath it.
void build_record() {
  auto& gm = engine::create_object("GAME_MANAGMENT");
  gm.add_component<GAME>();
  gm.add_component<TRANSFER_DATA>();
  build_nodes(kRecordNodes);
  build_fader();
}

// Every scene reference of GAME, once all contributors have built.
void wire_game() {
  // Without GAME nothing below happens: no references, no button or slider bindings, and no target
  // for the orbit camera.
  GAME* g = component_at<GAME>("/GAME_MANAGMENT");
  if (!g) return;
  // Ends in a slash so that a bare name can be appended: hud + "XP_BUTTON" gives
  // "/UI/CANVAS/GAME_UI/XP_BUTTON".
  const std::string hud = "/UI/CANVAS/GAME_UI/";
  // From here down to COLLIDER3 the paths repeat those in kHudNodes. They are plain strings, so
  // the compiler does not notice when only one side is renamed.
  g->UI = node("/UI");
  g->CANVAS = node("/UI/CANVAS");
  g->GAME_UI = node("/UI/CANVAS/GAME_UI");
  g->UI_PLAYER = node(hud + "UI_PLAYER");
  g->Brake_button = node(hud + "UI_PLAYER/Brake_button");
  // Both gear buttons start inactive in kHudNodes, as do INDICATORS_WHEEL and INDICATORS_ACC, so
  // the lookup has to reach inactive nodes too.
  g->GEAR_BUT1 = node(hud + "UI_PLAYER/GEAR_BUT1");
  g->GEAR_BUT2 = node(hud + "UI_PLAYER/GEAR_BUT2");
  g->INDICATORS = node(hud + "INDICATORS");
  g->INDICATORS_WHEEL = node(hud + "INDICATORS_WHEEL");
  g->INDICATORS_ACC = node(hud + "INDICATORS_ACC");
  g->BENZIN_TXT = node(hud + "BENZIN_TXT");
  g->LEVEL_TXT = node(hud + "LEVEL_TXT");
  g->BENZIN_POINTS = node(hud + "BENZIN_POINTS");
  g->SLEEP_POINTS = node(hud + "SLEEP_POINTS");
  g->XP_BUTTON = node(hud + "XP_BUTTON");
  g->ENGINE_RUN = node("/UI/CANVAS/ENGINE_RUN");
  g->SAVE_GAME_OBJ = node("/UI/CANVAS/SAVE_GAME_OBJ");
  // The panel starts inactive while its four children are marked active, so activating RESPECT_UI
  // alone brings them up with it.
  g->RESPECT_UI = node("/UI/CANVAS/RESPECT_UI");
  g->RESPECT_UI_POLOSA = node("/UI/CANVAS/RESPECT_UI/RESPECT_UI_POLOSA");
  g->RESPECT_UI_TEXT = node("/UI/CANVAS/RESPECT_UI/RESPECT_UI_TEXT");
  g->RESP_POLICE = node("/UI/CANVAS/RESPECT_UI/RESP_POLICE");
  g->RESP_BANDIT = node("/UI/CANVAS/RESPECT_UI/RESP_BANDIT");
  g->BENZ_END = node("/UI/CANVAS/BENZ_END");
  g->WATER_END = node("/UI/CANVAS/WATER_END");
  g->DAMAGE_END = node("/UI/CANVAS/DAMAGE_END");
  g->TURN_END = node("/UI/CANVAS/TURN_END");
  g->PHOTO_MODE1 = node("/PAUSE_UI/PHOTO_MODE1");
  g->PHOTO_MODE2 = node("/PAUSE_UI/PHOTO_MODE2");
  // SHOT and SHOT2 are separate buttons, but kGameButtons sends both to TAKE_SCREENSHOT.
  g->SHOT = node("/PAUSE_UI/PHOTO_MODE2/SHOT");
  g->SHOT2 = node("/PAUSE_UI/PHOTO_MODE2/SHOT2");
  g->SHOT_MESSAGE = node("/PAUSE_UI/PHOTO_MODE2/SHOT_MESSAGE");
  // A name, not a scene path: nothing is looked up for it here.
  g->FLARE = "photo_flare";
  g->HUE = node("/PAUSE_UI/PHOTO_MODE2/HUE");
  g->SAT = node("/PAUSE_UI/PHOTO_MODE2/SAT");
  g->BRIGHT = node("/PAUSE_UI/PHOTO_MODE2/BRIGHT");
  // PAUSE_UI starts inactive with PAUSE_MAIN active inside it, while PAUSE_RESTART, MENUQUIT and
  // OPTIONS start inactive. Activating PAUSE_UI on its own therefore opens on the main page.
  g->PAUSE_UI = node("/PAUSE_UI");
  g->PAUSE_MAIN = node("/PAUSE_UI/PAUSE_MAIN");
  g->PAUSE_RESTART = node("/PAUSE_UI/PAUSE_RESTART");
  g->MENUQUIT = node("/PAUSE_UI/MENUQUIT");
  g->OPTIONS = node("/PAUSE_UI/OPTIONS");
  // Two buttons lead to this window, XP_BUTTON on the HUD and SKILLS on the pause panel; its CLOSE
  // button calls RESUME_GAME, not a close method of its own.
  g->XP_WINDOW = node("/XP_WINDOW");
  g->QUIT_RACE = node("/QUIT_RACE");
  g->QUIT_CANVAS = node("/QUIT_CANVAS");
  g->GLOBAL_MAP_ = node("/GLOBAL_MAP_");
  g->PHOTO_MODE_COLLIDER = node("/PHOTO_MODE_COLLIDER");
  g->COLLIDER1 = node("/CAMERA_COLLIDERS/COLLIDER1");
  g->COLLIDER2 = node("/CAMERA_COLLIDERS/COLLIDER2");
  g->COLLIDER3 = node("/CAMERA_COLLIDERS/COLLIDER3");
  // These three references share one object, the camera. An effect has to be reached through its
  // component; deactivating the object itself would take the camera with it.
  g->BLUR = node("/Main Camera");
  g->cc_saturation = node("/Main Camera");
  g->FX_ = node("/Main Camera");
  // If the camera is absent, ORB_SCR and ORB_SCR2 stay unset, but the sounds, truck parts, buttons
  // and sliders below are still wired.
  if (engine::GameObject* cam = object_at("/Main Camera")) {
    if (auto* orbit = cam->get_component<engine::OrbitCamera>()) {
      g->ORB_SCR = orbit->ref_as<engine::OrbitCamera>();
      // The truck's root must already be built when this runs, which is why the target is set
      // during wiring and not in build_camera.
      orbit->target = node("/KOVR_MAIN");
    }
    // Tested separately from the orbit, so either component can be missing without costing GAME
    // the other.
    if (auto* touch = cam->get_component<engine::OrbitCameraTouchInput>())
      g->ORB_SCR2 = touch->ref_as<engine::OrbitCameraTouchInput>();
  }
  g->CLICK = node("/GAME_MANAGMENT/CLICK");
  g->BUY_SND = node("/GAME_MANAGMENT/BUY_SND");
  g->PEN_SND = node("/GAME_MANAGMENT/PEN_SND");
  g->FX_SOUND = node("/GAME_MANAGMENT/FX_SOUND");
  // On the truck (its cab and headlights).
  g->HANDS_ = node("/KOVR_MAIN/CAB/HANDS_");
  g->HANDS_2 = node("/KOVR_MAIN/CAB/HANDS_2");
  g->LIGHT1 = node("/KOVR_MAIN/LIGHT1");
  g->LIGHT2 = node("/KOVR_MAIN/LIGHT2");
  // Comes after the node tables are built, since a button has to exist to be bound. One method may
  // serve several paths: RESUME_GAME answers RESUME, the skill window's CLOSE and the race panel's
  // CONTINUE.
  bind_buttons<GAME>(*g, kGameButtons);
  bind_photo_sliders(*g);
}

// The constant exists only so that its initialiser runs at program start and registers the four
// build steps for "CARRER"; its value carries no information.
const bool carrer_core_scene = [] {
  engine::add_scene_contributor("CARRER", scene_order::kCamera, build_camera);
  engine::add_scene_contributor("CARRER", scene_order::kRecord, build_record);
  // Wrapped in a lambda because build_nodes needs the table as an argument, while the other three
  // steps take none.
  engine::add_scene_contributor("CARRER", scene_order::kHud, [] { build_nodes(kHudNodes); });
  // Wiring must run after the other steps, as it looks up by path what they create.
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_game);
  return true;
}();

}  // namespace
}  // namespace kovr
