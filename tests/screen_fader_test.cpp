// The screen fades: the balance's course, the driving scene's ready flag on both maps, and the faders of other scenes.
#include <gtest/gtest.h>

#include <optional>

#include "core/screen_fader.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"

namespace kovr {
namespace {

const bool fade_test_scene = [] {
  engine::register_scene("FADE_TEST", 94);
  engine::add_scene_contributor("FADE_TEST", 0, [] {
    auto& one = engine::create_object("FADER_ONE");
    one.add_component<engine::AudioSource>().set_enabled(false);
    one.add_component<ScreenFader>().fromInDelay = 1.0f;
    engine::create_object("FADER_TWO").add_component<ScreenFader2>().fromInDelay = 1.0f;
  });
  return true;
}();

class ScreenFaderTest : public GameFixture {
 protected:
  template <class T>
  T& fader(const char* path) {
    engine::GameObject* o = engine::find_any(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get_component<T>();
  }
  ScreenFader& driving_fader() { return fader<ScreenFader>("/SCREEN_FADER"); }
  engine::AudioSource& sound(const char* path) { return require<engine::AudioSource>(path); }
  // Frames until `done`, at most `limit`; the frames taken, or nothing.
  template <class F>
  std::optional<int> frames_until(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return std::nullopt;
  }
};

TEST_F(ScreenFaderTest, SummerMapIsReadyOnceTheFadeClearsAndTheFaderStopsAtTheEnd) {
  engine::load_scene("CARRER");
  frames(1);
  ScreenFader& f = driving_fader();
  EXPECT_FLOAT_EQ(f.fadeSpeed, 1.5f);
  EXPECT_EQ(f.fadeState, FadeState::Out);
  EXPECT_FALSE(ScreenFader::YES);
  EXPECT_GE(sound("/SCREEN_FADER").play_count, 1);  // the sound plays while the screen is dark

  // Black for fromInDelay / speed of game time, at the scene's 1.1.
  const double per_frame = engine::frame_interval() * 1.1 * 1.5;
  const auto black = frames_until([&] { return f.fadeBalance < 1.0f; }, 200);
  ASSERT_TRUE(black);
  EXPECT_NEAR(*black, 0.5 / per_frame, 2);
  auto draw = engine::last_gui_draw();
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->depth, -2);
  EXPECT_EQ(draw->rect, (engine::Rect{0, 0, float(engine::screen_width()), float(engine::screen_height())}));
  EXPECT_EQ(engine::texture_1x1_color(draw->texture), (engine::Color{0, 0, 0, 1}));

  // Ready on the first late step that starts below 0.7.
  float earlier = f.fadeBalance, last = f.fadeBalance;
  for (int i = 0; i < 200 && !ScreenFader::YES; ++i) {
    earlier = last;
    last = f.fadeBalance;
    frames(1);
  }
  ASSERT_TRUE(ScreenFader::YES);
  EXPECT_LT(last, 0.7f);
  EXPECT_GE(earlier, 0.7f);
  EXPECT_FALSE(sound("/SCREEN_FADER").enabled());
  ASSERT_TRUE(frames_until([&] { return !f.enabled(); }, 200));
  EXPECT_EQ(f.fadeState, FadeState::OutEnd);
  EXPECT_FLOAT_EQ(f.fadeBalance, -f.fromOutDelay);
  EXPECT_TRUE(ScreenFader::YES);

  // Enabled again (a pick-up, the ferry): black again, not ready.
  f.set_enabled(true);
  EXPECT_FALSE(ScreenFader::YES);
  EXPECT_EQ(f.fadeState, FadeState::Out);
  EXPECT_FLOAT_EQ(f.fadeBalance, f.fromInDelay + 1);
}

TEST_F(ScreenFaderTest, SnowMapWaitsForTheSnowSceneBeforeItIsReady) {
  // The map switch's start step loads the island for the stored snow map.
  engine::stored_settings().set_int("CURRENT_MAP", 1);
  engine::set_additive_load_delay("SNOW_ISLAND", 150);
  engine::load_scene("CARRER");
  frames(2);  // built, then started
  ASSERT_TRUE(MAP_CHANGER::CURRENT_MAP_SNOW);
  ScreenFader& f = driving_fader();

  frames(100);  // the picture has cleared on schedule
  EXPECT_EQ(f.fadeState, FadeState::OutEnd);
  EXPECT_FALSE(ScreenFader::YES);
  EXPECT_TRUE(f.enabled());
  ASSERT_TRUE(engine::last_gui_draw());
  EXPECT_LE(engine::last_gui_draw()->color.a, 0.0f);

  const auto ready = frames_until([] { return ScreenFader::YES; }, 100);
  ASSERT_TRUE(ready);
  EXPECT_TRUE(engine::is_scene_loaded("SNOW_ISLAND"));
  EXPECT_GE(*ready, 40);
  frames(1);
  EXPECT_FALSE(f.enabled());
}

TEST_F(ScreenFaderTest, FadersOfOtherScenesNeverSetReadyAndSwitchThemselvesOff) {
  engine::load_scene("FADE_TEST");
  frames(1);
  auto& one = fader<ScreenFader>("/FADER_ONE");
  auto& two = fader<ScreenFader2>("/FADER_TWO");
  EXPECT_FLOAT_EQ(one.fadeBalance, 2.0f);
  EXPECT_FLOAT_EQ(two.fadeBalance, 1.5f);
  EXPECT_TRUE(sound("/FADER_ONE").enabled());

  // The second one's black hold is half a unit shorter.
  const auto two_clear = frames_until([&] { return two.fadeBalance < 1.0f; }, 300);
  const auto one_clear = frames_until([&] { return one.fadeBalance < 1.0f; }, 300);
  ASSERT_TRUE(two_clear && one_clear);
  EXPECT_NEAR(*one_clear, 0.5 / (engine::frame_interval() * 1.5), 1);
  ASSERT_TRUE(frames_until([&] { return !one.enabled() && !two.enabled(); }, 300));
  EXPECT_FALSE(ScreenFader::YES);
  EXPECT_FALSE(sound("/FADER_ONE").enabled());
  EXPECT_EQ(one.fadeState, FadeState::OutEnd);
  EXPECT_EQ(two.fadeState, FadeState::OutEnd);
}

}  // namespace
}  // namespace kovr
