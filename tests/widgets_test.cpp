// UI widgets, audio, cameras and display state as the game and the runner use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace {

using engine::ClickResult;
using engine::GameObject;

// Builds small scenes of buttons, sliders, audio sources and cameras, acts on them through the
// engine's calls, and checks the results along with what the registered handlers heard. Some tests
// reach the same state by name, through field lookups, so that a script's access is held to the
// same behaviour as a direct call. Engine state is global, so the fixture resets it before and
// after each test, and each test creates the objects it needs.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }
};

TEST_F(WidgetsTest, ClickRunsHandlersOnlyOnAUsableButton) {
  struct Case {
    const char* name;
    std::function<GameObject*(std::vector<std::string>&)> make;
    ClickResult expected;
  };
  // Two handlers are added so that their order can be checked too. They hold a reference to the
  // caller's vector, which must be alive at any click that runs them.
  auto button_on = [](GameObject& o, std::vector<std::string>& j) -> engine::Button& {
    auto& b = o.add_component<engine::Button>();
    b.on_click([&j] { j.push_back("first"); });
    b.on_click([&j] { j.push_back("second"); });
    return b;
  };
  const Case cases[] = {
      {"missing", [](auto&) -> GameObject* { return nullptr; }, ClickResult::Missing},
      {"hidden parent",
       [&](auto& j) {
         auto& panel = engine::create_object("PANEL");
         auto& o = engine::create_object("BTN", &panel);
         button_on(o, j);
         // Only the parent is switched off; the button itself stays active and enabled, so Hidden
         // has to come from the chain of parents.
         panel.set_active(false);
         return &o;
       },
       ClickResult::Hidden},
      {"disabled button",
       [&](auto& j) {
         auto& o = engine::create_object("BTN");
         button_on(o, j).set_enabled(false);
         return &o;
       },
       ClickResult::NotInteractable},
      {"not interactable",
       [&](auto& j) {
         auto& o = engine::create_object("BTN");
         button_on(o, j).interactable = false;
         return &o;
       },
       ClickResult::NotInteractable},
      {"button only on a child",
       [&](auto& j) {
         auto& o = engine::create_object("LABEL");
         o.add_component<engine::Text>();
         // The clicked object has a Text but no Button of its own. The click is not passed down,
         // so INNER's handlers stay silent.
         button_on(engine::create_object("INNER", &o), j);
         return &o;
       },
       ClickResult::NotAButton},
      {"usable",
       [&](auto& j) {
         auto& o = engine::create_object("OK");
         button_on(o, j);
         return &o;
       },
       ClickResult::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::reset_engine();
    std::vector<std::string> ran;
    GameObject* target = c.make(ran);
    EXPECT_EQ(engine::click(target), c.expected);
    if (c.expected == ClickResult::Ok)
      EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    else
      EXPECT_TRUE(ran.empty());
  }
  // The runner switches a button off by its field.
  engine::reset_engine();
  std::vector<std::string> ran;
  auto& o = engine::create_object("BTN");
  button_on(o, ran);
  auto f = engine::find_instance_field(o, "Button", "interactable");
  ASSERT_TRUE(f && f->field);
  EXPECT_TRUE(f->field->assign(f->base, engine::FieldValue(false)));
  EXPECT_EQ(engine::click(&o), ClickResult::NotInteractable);

  std::vector<std::string> texts;
  for (auto r : {ClickResult::Ok, ClickResult::Missing, ClickResult::Hidden, ClickResult::NotInteractable,
                 ClickResult::NotAButton}) {
    std::string t = engine::click_result_text(r);
    EXPECT_FALSE(t.empty());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 0) << t;
    texts.push_back(t);
  }
}

TEST_F(WidgetsTest, SliderClampsAndTellsOnlyOfChanges) {
  auto& o = engine::create_object("VOLUME");
  auto& s = o.add_component<engine::Slider>();
  s.min_value = 0;
  s.max_value = 10;
  std::vector<float> heard;
  s.on_value_changed([&](float v) { heard.push_back(v); });

  // Clamped to 0..10, 15 becomes 10 and is heard; 12 also becomes 10 and 10 is already there, so
  // neither is; -3 becomes 0, and 4.5 passes as it is. Five writes leave three calls.
  for (float v : {15.0f, 12.0f, 10.0f, -3.0f, 4.5f}) s.set_value(v);
  EXPECT_EQ(heard, (std::vector<float>{10, 0, 4.5f}));

  s.whole_numbers = true;
  // With whole numbers on, 2.6 is rounded to 3, the fourth change heard. The write of 99 below is
  // clamped to 10 and makes the fifth.
  s.set_value(2.6f);
  EXPECT_EQ(s.value(), 3);

  // A script's write goes through the same rules and handlers.
  auto f = engine::find_instance_field(o, "Slider", "value");
  ASSERT_TRUE(f && f->field);
  EXPECT_TRUE(f->field->assign(f->base, engine::FieldValue(99.0)));
  EXPECT_EQ(s.value(), 10);
  EXPECT_EQ(heard.back(), 10);
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(WidgetsTest, SourceStopsAfterClipLengthInGameTime) {
  auto clip = engine::audio_clip("HORN", 1.0f);
  auto& o = engine::create_object("TRUCK");
  auto& once = o.add_component<engine::AudioSource>();
  auto& looped = o.add_component<engine::AudioSource>();
  once.clip = looped.clip = clip;
  looped.loop = true;
  // At half speed, with 60 frames to a second, n frames give n / 120 seconds of game time: 115
  // make 0.96 and 125 make 1.04, either side of the clip's one second.
  engine::set_time_scale(0.5f);
  once.play();
  looped.play();

  engine::step_frames(115);  // 0.96 s of game time
  EXPECT_TRUE(once.is_playing_clip("HORN"));
  engine::step_frames(10);   // 1.04 s
  EXPECT_FALSE(once.is_playing());
  EXPECT_TRUE(looped.is_playing());

  auto f = engine::find_instance_field(o, "AudioSource", "is_playing");
  ASSERT_TRUE(f && f->field);
  // The object carries two sources and the looped one is still playing, so "false" shows that the
  // lookup by name took the first one added.
  EXPECT_EQ(f->field->text(f->base), "false");
}

TEST_F(WidgetsTest, PlayOnEnableRestartsWhenShownAgain) {
  auto& o = engine::create_object("MUSIC");
  auto& src = o.add_component<engine::AudioSource>();
  src.clip = engine::audio_clip("MENU_THEME", 120);
  src.play_on_enable = true;
  // The source was added before its clip and flag were set, so switching it off and on gives it an
  // enable that sees both. The count of 1 below means nothing started earlier.
  src.set_enabled(false);
  src.set_enabled(true);
  EXPECT_TRUE(src.is_playing());
  EXPECT_EQ(src.play_count, 1);

  o.set_active(false);
  EXPECT_FALSE(src.is_playing());
  engine::step_frames(30);
  o.set_active(true);
  EXPECT_TRUE(src.is_playing());
  EXPECT_EQ(src.play_count, 2);
  // A position of 0 tells a restart from a resume.
  EXPECT_FLOAT_EQ(src.playback_position(), 0);
}

void expect_near(const engine::Vec3& a, const engine::Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(WidgetsTest, CameraProjectsAndCastsRaysConsistently) {
  // At the origin looking along +z with a 90 degree view, one unit ahead the
  // screen spans 1 up and `aspect` to the side.
  auto& straight = engine::create_object("STRAIGHT").add_component<engine::Camera>();
  straight.field_of_view = 90;
  float aspect = 2400.0f / 1080.0f;
  expect_near(straight.world_to_screen_point({0, 0, 7}), {1200, 540, 7}, 1e-3f);
  // At 90 degrees the half height at depth 5 is 5, so y = 5 lands on the top edge: 540 + 540 =
  // 1080. Screen y grows upwards.
  expect_near(straight.world_to_screen_point({0, 5, 5}), {1200, 1080, 5}, 1e-2f);
  expect_near(straight.world_to_screen_point({-aspect * 4, -4, 4}), {0, 0, 4}, 1e-2f);
  expect_near(straight.world_to_screen_point({0, 0, -3}), {1200, 540, -3}, 1e-3f);

  auto& o = engine::create_object("CAM");
  o.transform().set_position({10, 3, -5});
  o.transform().set_euler_angles({15, 40, 0});
  auto& cam = o.add_component<engine::Camera>();
  cam.near_clip = 0.5f;
  for (engine::Vec3 px : {engine::Vec3{1200, 540, 0}, {10, 1000, 0}, {2300, 20, 0}}) {
    engine::Ray ray = cam.screen_point_to_ray(px);
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5f);
    // The ray starts on the near plane, not at the camera, so its origin's depth along forward
    // equals near_clip, 0.5.
    EXPECT_NEAR(engine::dot(ray.origin - o.transform().position(), o.transform().forward()), 0.5f, 1e-4f);
    engine::Vec3 back = cam.world_to_screen_point(ray.point(25));
    EXPECT_NEAR(back.x, px.x, 0.05f);
    EXPECT_NEAR(back.y, px.y, 0.05f);
    EXPECT_GT(back.z, 0);
    // back.z is depth along the camera's forward axis, not distance along the ray. For the middle
    // pixel it is 0.5 + 25 = 25.5, and towards the corners it is less.
    expect_near(cam.screen_to_world_point({px.x, px.y, back.z}), ray.point(25), 1e-3f);
  }

  EXPECT_EQ(engine::main_camera(), nullptr);
  o.set_tag("MainCamera");
  straight.game_object().set_tag("MainCamera");
  // Both cameras now carry the tag, so it is the disabled state of this one that leaves cam as the
  // main camera.
  straight.set_enabled(false);
  EXPECT_EQ(engine::main_camera(), &cam);
}

TEST_F(WidgetsTest, DisplayStateReturnsToDeviceValuesOnReset) {
  // 9 is beyond the top level and is held at 5.
  engine::set_quality_level(9);
  EXPECT_EQ(engine::quality_level(), 5);
  engine::set_resolution(1280, 720, false);
  engine::set_target_frame_rate(30);
  engine::set_anisotropic_filtering(engine::AnisotropicFiltering::ForceEnable);
  engine::set_terrain_base_map_distance(300);
  engine::set_terrain_height_map_pixel_error(50);
  auto& cam = engine::create_object("CAM").add_component<engine::Camera>();
  EXPECT_EQ(cam.pixel_width(), 1280);

  engine::reset_engine();
  EXPECT_EQ(engine::quality_level(), 2);
  EXPECT_EQ(engine::screen_width(), 2400);
  EXPECT_EQ(engine::screen_height(), 1080);
  EXPECT_TRUE(engine::full_screen());
  EXPECT_EQ(engine::resolution_changes(), 0);
  EXPECT_EQ(engine::target_frame_rate(), -1);
  EXPECT_EQ(engine::anisotropic_filtering(), engine::AnisotropicFiltering::Enable);
  EXPECT_EQ(engine::terrain_base_map_distance(), 1000);
  EXPECT_EQ(engine::terrain_height_map_pixel_error(), 5);
  // The named field must read the live value, so after the reset it gives 2 and not the 5 set
  // above.
  const engine::StaticField* q = engine::find_static_field("Display.QUALITY_LEVEL");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->text(), "2");
}

}  // namespace
