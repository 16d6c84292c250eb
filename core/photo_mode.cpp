// Photo mode: entered from the pause panel, an orbit camera round the truck, tint sliders, a fast-forward and the shot into the gallery.
#include <string>
#include <utility>

#include "core/game.h"
#include "core/scene_refs.h"
#include "core/time_scales.h"
#include "platform/app.h"
#include "platform/camera_effects.h"
#include "platform/display.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/screen_capture.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "services_garage/wash_cam_trigger.h"
#include "truck_world/vtx_camera.h"

namespace kovr {
namespace {

// Together with the next value this advances the game by about 0.12 seconds per use: 0.15 real
// seconds at a scale of 0.8.
constexpr float kFastForwardTimeScale = 0.8f;
constexpr float kFastForwardSeconds = 0.15f;  // real time
// Waited twice in a shot, before and after the capture, so the buttons stay hidden for at least
// 0.4 seconds.
constexpr float kShotStepSeconds = 0.2f;      // real time
constexpr float kPhotoLightZ = 3.55f;
constexpr float kDrivingLightZ = 1.93f;
constexpr float kPhotoFlareFadeSpeed = 6000;
constexpr float kDrivingFlareFadeSpeed = 1;
// The pause screen's grey look.
constexpr float kPauseSaturation = -100;
constexpr const char* kAlbum = "KOVR_Gallery";

// A missing slider reads as 0, the same neutral value that opening and resetting use.
float slider_value(const engine::Ref<engine::GameObject>& o) {
  auto* s = component_of<engine::Slider>(o);
  return s ? s->value() : 0;
}

void set_slider(const engine::Ref<engine::GameObject>& o, float v) {
  if (auto* s = component_of<engine::Slider>(o)) s->set_value(v);
}

// Either beam counts. Without a vehicle on the player object the answer is false.
bool beams_on() {
  auto* car = component_of<engine::VehicleController>(GAME::PLAYER);
  return car && (car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn);
}

}  // namespace

// The time goes down to the second, so two shots within one second differ only by what replaces
// the placeholder. For a product called "Game" the name starts "GameDVT_KOVR{0}_".
std::string screenshot_file_name(const std::string& product, const engine::DateTime& when) {
  // The "{0}" is the gallery's to fill.
  return product + "DVT_KOVR" + "{0}" + "_" + engine::format(when, "yyyy-MM-dd_HH-mm-ss") + ".png";
}

// Moves both lights forward or back in their parent's space. Each gets its own fixed x and keeps
// its current height; a light that is not set is skipped.
void GAME::place_headlights(float z) {
  for (const auto& [light, x] : {std::pair{&LIGHT1, 0.98f}, std::pair{&LIGHT2, -1.19f}})
    if (*light) {
      const engine::Vec3 p = (*light)->transform().local_position();
      (*light)->transform().set_local_position({x, p.y, z});
    }
}

void GAME::OPEN_PHOTOMODE() {
  // Nothing has been changed yet at this point, so a refused entry leaves the pause panel as it
  // was.
  if (WASH_CAM_TRIGGER::CAM_WASH) return;
  BLUR_SIZE_ = 0;
  set_blur(0, false);
  VTX_Camera::CHANGE_CAM = 1;
  // Sliders, stored values and the effect are all zeroed together, so that the picture matches the
  // slider positions from the start.
  for (const auto* slider : {&HUE, &SAT, &BRIGHT}) set_slider(*slider, 0);
  HUE_ = SAT_ = BRIGHT_ = 0;
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) {
    // Lifts the pause screen's saturation of -100, so the scene is seen in its normal colours.
    hsv->set(0, 0, 0);
    hsv->set_enabled(true);
  }
  show(COLLIDER1, false);
  show(COLLIDER3, false);
  show(PHOTO_MODE_COLLIDER, true);
  // Both lights receive the flare, but only LIGHT1 is switched on below, and then only if a beam
  // is on.
  for (const auto* light : {&LIGHT1, &LIGHT2})
    if (auto* l = component_of<engine::Light>(*light)) l->flare = FLARE;
  if (beams_on()) enable(component_of<engine::Light>(LIGHT1), true);
  place_headlights(kPhotoLightZ);
  show(COLLIDER2, false);
  // Raised for photo mode and put back to 1 by EXIT_PHOTO; it is a global engine setting, so it
  // would otherwise carry over into the drive.
  engine::set_flare_fade_speed(kPhotoFlareFadeSpeed);
  show(PHOTO_MODE1, true);
  show(PHOTO_MODE2, true);
  show(PAUSE_MAIN, false);
  enable(component_of<engine::BlurEffect>(BLUR), false);
  // The two orbit scripts are enabled last, once the colliders and panels are in place.
  enable(ORB_SCR.get(), true);
  enable(ORB_SCR2.get(), true);
}

// Back to the pause panel, with the pause screen's grey look whatever the sliders showed.
void GAME::EXIT_PHOTO() {
  enable(component_of<engine::BlurEffect>(BLUR), true);
  // Undoes the switch made on entry, without asking about the beams again.
  enable(component_of<engine::Light>(LIGHT1), false);
  HUE_ = SAT_ = BRIGHT_ = 0;
  // The stored values go to 0 while the effect goes to -100 saturation, so after leaving they no
  // longer describe what is on screen.
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set(0, kPauseSaturation, 0);
  show(COLLIDER1, true);
  show(PHOTO_MODE_COLLIDER, false);
  show(COLLIDER3, true);
  // From here down to the blur the steps mirror those of OPEN_PHOTOMODE; a step added there needs
  // its counterpart here.
  place_headlights(kDrivingLightZ);
  show(COLLIDER2, true);
  engine::set_flare_fade_speed(kDrivingFlareFadeSpeed);
  show(PHOTO_MODE1, false);
  show(PHOTO_MODE2, false);
  show(PAUSE_MAIN, true);
  enable(component_of<engine::BlurEffect>(BLUR), true);
  set_hue(true);
  enable(ORB_SCR.get(), false);
  enable(ORB_SCR2.get(), false);
}

// Each slider holds the orbit camera still first, so its drag does not also turn the view.
void GAME::HUE_CHANGE() {
  engine::OrbitCamera::BUSY = true;
  HUE_ = slider_value(HUE);
  // The other two components are passed back as the effect holds them, so moving one slider does
  // not disturb the other two.
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set(HUE_, hsv->saturation, hsv->value);
}

void GAME::SAT_CHANGE() {
  engine::OrbitCamera::BUSY = true;
  SAT_ = slider_value(SAT);
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set(hsv->hue, SAT_, hsv->value);
}

void GAME::BRIGHT_CHANGE() {
  engine::OrbitCamera::BUSY = true;
  BRIGHT_ = slider_value(BRIGHT);
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set(hsv->hue, hsv->saturation, BRIGHT_);
}

// Returns to neutral colours, not to the pause screen's grey: the saturation here is 0, where
// EXIT_PHOTO sets -100.
void GAME::RESET_() {
  for (const auto* slider : {&HUE, &SAT, &BRIGHT}) set_slider(*slider, 0);
  HUE_ = SAT_ = BRIGHT_ = 0;
  if (auto* hsv = component_of<engine::HueSaturationEffect>(cc_saturation)) hsv->set(0, 0, 0);
}

void GAME::PEREMOTKA() { engine::start_sequence(*this, fast_forward()); }

// The wait counts real time, so its length does not stretch with the lowered time scale. It ends
// on the paused scale, whatever was set before, so it is meant for use from the paused game.
engine::Sequence GAME::fast_forward() {
  engine::set_time_scale(kFastForwardTimeScale);
  co_await engine::wait_real_seconds(kFastForwardSeconds);
  engine::set_time_scale(kPausedTimeScale);
}

// Returns as soon as the sequence is started; hiding, capturing and saving go on over later
// frames.
void GAME::TAKE_SCREENSHOT() {
  engine::OrbitCamera::BUSY = true;
  engine::start_sequence(*this, screenshot_steps());
}

engine::Sequence GAME::screenshot_steps() {
  // 1. The shot buttons and the notice stay out of the picture.
  show(SHOT, false);
  show(SHOT2, false);
  show(SHOT_MESSAGE, false);
  // Gives the screen time to be drawn without the buttons before it is captured. Real time is used
  // because the game clock is on the paused scale.
  co_await engine::wait_real_seconds(kShotStepSeconds);
  // 2.
  std::string error;
  // An empty result means failure, with the reason in error; it is tested after the second wait.
  std::vector<std::uint8_t> png = engine::encode_png(engine::capture_screen(), error);
  co_await engine::wait_real_seconds(kShotStepSeconds);
  // 3. The notice waits for the gallery's answer: a failed save is not reported as saved.
  const engine::Ref<engine::GameObject> message = SHOT_MESSAGE;
  if (png.empty()) {
    engine::log_error("screenshot: " + error);
  } else {
    // The callback holds its own copy of the message reference and nothing of this sequence, so it
    // can still be called after the sequence has ended.
    engine::gallery::save_image(png, kAlbum, screenshot_file_name(engine::application().product_name, engine::now()),
                                [message](bool ok, const std::string& path) {
                                  // On a failed save the notice simply stays hidden, as it was set
                                  // at the start.
                                  if (!ok) return;
                                  show(message, true);
                                  engine::gallery::open_with_system(path);
                                });
  }
  // Reached on both branches and without waiting for the gallery's answer, so a failed capture
  // also gives the buttons back.
  show(SHOT, true);
  show(SHOT2, true);
}

}  // namespace kovr
