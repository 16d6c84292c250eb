// The two screen faders.
#include "core/screen_fader.h"

#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/rendering.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

// Fades a black layer by one number, fadeBalance. Enabling a fader puts the balance at or above
// opaque with the state Out; each late update then calls advance(), which copies the balance into
// the alpha and lowers it, and on_draw_gui paints the result. Once the balance has passed its
// lower bound the state is OutEnd, and the fader disables itself on a following late update. In
// the driving scene ScreenFader also waits for YES, which it raises itself.
constexpr int kDrivingSceneIndex = 4;
// Below this balance the picture shows enough to drive by.
constexpr float kReadyBalance = 0.7f;

const engine::ClassState screen_fader_state{"ScreenFader", {
    engine::field("YES", ScreenFader::YES),
}};

const engine::InstanceFields screen_fade_fields = engine::InstanceFields::of<ScreenFade>(
    "ScreenFade", {
                      engine::member("fadeSpeed", &ScreenFade::fadeSpeed),
                      engine::member("fromInDelay", &ScreenFade::fromInDelay),
                      engine::member("fromOutDelay", &ScreenFade::fromOutDelay),
                      engine::member("fadeBalance", &ScreenFade::fadeBalance),
                      engine::member("fadeState", &ScreenFade::fadeState),
                      engine::member("fs", &ScreenFade::fs),
                  });

bool in_driving_scene() { return engine::active_scene().build_index == kDrivingSceneIndex; }

}  // namespace

void ScreenFade::on_create() {
  // With the defaults the speed is 1.5 a second: from 1.5 the layer stays opaque for about 0.33 s,
  // passes 0.7 at about 0.53 s and reaches -0.2 at about 1.13 s.
  fadeSpeed *= 1.5f;
  colorTexture = engine::create_texture_1x1({0, 0, 0, 1});
  if (fs == 0) {
    fs = 1;
    fadeBalance = fromInDelay + 2;
  } else {
    fadeBalance = fromInDelay + 1;
  }
}

void ScreenFade::advance() {
  // Taken before the clamps and the step, so the drawn alpha is the balance the previous call
  // left.
  fadeColor.a = fadeBalance;
  const float upper = fromInDelay + 1;
  const float lower = -fromOutDelay;
  if (fadeBalance > upper) {
    fadeBalance = upper;
    fadeState = FadeState::InEnd;
  }
  if (fadeBalance < lower) {
    fadeBalance = lower;
    fadeState = FadeState::OutEnd;
    // The balance already rests on its bound; the OutEnd case holds it there on later calls.
    return;
  }
  const float step = engine::delta_time() * fadeSpeed;
  switch (fadeState) {
    case FadeState::In: fadeBalance += step; break;
    case FadeState::Out: fadeBalance -= step; break;
    case FadeState::Stop: break;
    case FadeState::InEnd: fadeBalance = upper; break;
    case FadeState::OutEnd: fadeBalance = lower; break;
  }
}

void ScreenFade::enable_sound(bool on) {
  if (auto* src = game_object().get_component<engine::AudioSource>()) src->set_enabled(on);
}

void ScreenFade::on_draw_gui() {
  engine::set_gui_depth(-2);
  engine::set_gui_color(fadeColor);
  engine::gui_draw_texture(
      {0, 0, static_cast<float>(engine::screen_width()), static_cast<float>(engine::screen_height())}, colorTexture);
}

void ScreenFader::on_create() {
  // Read before the base step, which sets fs to 1.
  const bool first = fs == 0;
  ScreenFade::on_create();
  if (first) enable_sound(true);
}

void ScreenFader::on_enable() {
  YES = false;
  fadeState = FadeState::Out;
  // Exactly the upper bound in advance(), whose test is strict; a higher start would switch the
  // state to InEnd and hold the screen black.
  fadeBalance = fromInDelay + 1;
}

void ScreenFader::on_late_update() {
  const bool driving = in_driving_scene();
  if (driving) {
    // Stays on, drawing a clear layer, until the scene is ready to drive.
    if (YES && fadeState == FadeState::OutEnd) set_enabled(false);
  } else if (fadeState == FadeState::OutEnd) {
    enable_sound(false);
    set_enabled(false);
  }
  // On the snow map the fade may reach OutEnd before the map is in; the fader then stays enabled
  // until YES is set here, and disables itself on the next late update.
  if (driving && (!MAP_CHANGER::CURRENT_MAP_SNOW || engine::is_scene_loaded("SNOW_ISLAND")) &&
      fadeBalance < kReadyBalance) {
    enable_sound(false);
    YES = true;
  }
  advance();
}

void ScreenFader2::on_enable() {
  fadeState = FadeState::Out;
  // With the default delay this is 1.0, so the layer starts to clear at once.
  fadeBalance = fromInDelay + 0.5f;
}

void ScreenFader2::on_late_update() {
  if (fadeState == FadeState::OutEnd) set_enabled(false);
  advance();
}

}  // namespace kovr
