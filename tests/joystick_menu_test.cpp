// Gamepad navigation of panels and of the world map's step buttons, in the driving scene's frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "core/joystick_menu_control.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

constexpr engine::Color kNormal{0.8f, 0.8f, 0.8f, 0.95f};
constexpr engine::Color kHighlighted{0, 1, 0, 0.95f};

class JoystickMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    boot("CARRER");
    GAME::JOYSTICK_ENABLE = 1;
  }

  // A hidden panel of `count` buttons that note their clicks; shown by the test.
  JOYSTICK_MENU_CONTROL& panel(int count, bool map = false) {
    auto& p = engine::create_object("PANEL");
    p.set_active(false);
    auto& nav = p.add_component<JOYSTICK_MENU_CONTROL>();
    nav.GLOBAL_MAP_CONTROL = map;
    for (int i = 0; i < count; ++i) {
      auto& b = engine::create_object("B" + std::to_string(i), &p);
      b.add_component<engine::Image>();
      b.add_component<engine::Button>().on_click([this, i] { clicks.push_back(i); });
      (map ? nav.GL_BUTTONS : nav.BUTTONS).push_back(b.ref());
    }
    return nav;
  }

  // The stick pushed for one frame, then back to the middle until the repeat delay ends.
  void push(JOYSTICK_MENU_CONTROL& nav, const char* axis, float value) {
    engine::set_axis(axis, value);
    frames(1);
    engine::set_axis(axis, 0);
    for (int i = 0; i < 2000 && nav.delay != 0; ++i) frames(1);
  }

  engine::Color colour(JOYSTICK_MENU_CONTROL& nav, int i) {
    return nav.BUTTONS[static_cast<std::size_t>(i)]->get_component<engine::Image>()->color;
  }

  std::vector<int> clicks;
};

TEST_F(JoystickMenuTest, StickMovesTheHighlightAndWrapsAtBothEnds) {
  auto& nav = panel(3);
  nav.game_object().set_active(true);
  EXPECT_EQ(nav.current, 0);
  EXPECT_EQ(colour(nav, 0), kHighlighted);
  EXPECT_EQ(colour(nav, 1), kNormal);
  // Negative is down the list; past the third, the first again; up from the first, the third.
  const struct {
    float axis;
    int current;
  } steps[] = {{-1, 1}, {-1, 2}, {-1, 0}, {1, 2}, {1, 1}};
  for (const auto& s : steps) {
    push(nav, "VERT_JOYSTICK", s.axis);
    EXPECT_EQ(nav.current, s.current);
    EXPECT_EQ(colour(nav, s.current), kHighlighted);
  }
}

TEST_F(JoystickMenuTest, AcceptClicksTheHighlightedButtonOnRelease) {
  auto& nav = panel(2);
  nav.game_object().set_active(true);
  push(nav, "VERT_JOYSTICK", -1);
  engine::set_held("ACCEPT", true);
  frames(2);
  EXPECT_TRUE(clicks.empty()) << "not on press";
  engine::set_held("ACCEPT", false);
  frames(1);
  EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(JoystickMenuTest, NoButtonsOneButtonAndHiddenButtons) {
  auto& empty = panel(0);
  empty.game_object().set_active(true);
  push(empty, "VERT_JOYSTICK", 1);
  press("ACCEPT");
  EXPECT_EQ(empty.current, 0) << "an empty panel has nothing to move to";
  EXPECT_TRUE(clicks.empty());
  engine::destroy(&empty.game_object());
  frames(1);

  auto& one = panel(1);
  one.game_object().set_active(true);
  push(one, "VERT_JOYSTICK", 1);
  EXPECT_EQ(one.current, 0);
  press("ACCEPT");
  EXPECT_EQ(clicks, std::vector<int>{0});
  engine::destroy(&one.game_object());
  frames(1);
  clicks.clear();

  // The first and third of four hidden: the highlight starts on the second and skips the third.
  auto& some = panel(4);
  some.BUTTONS[0]->set_active(false);
  some.BUTTONS[2]->set_active(false);
  some.game_object().set_active(true);
  EXPECT_EQ(some.current, 1);
  push(some, "VERT_JOYSTICK", -1);
  EXPECT_EQ(some.current, 3);
  push(some, "VERT_JOYSTICK", -1);
  EXPECT_EQ(some.current, 1);
  // All hidden: nothing is highlighted and nothing clicked.
  some.BUTTONS[1]->set_active(false);
  some.BUTTONS[3]->set_active(false);
  push(some, "VERT_JOYSTICK", -1);
  press("ACCEPT");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(JoystickMenuTest, OffWithoutTheGamepadUntilThePanelIsShownAgain) {
  auto& nav = panel(2);
  GAME::JOYSTICK_ENABLE = 0;
  nav.game_object().set_active(true);
  GAME::JOYSTICK_ENABLE = 1;
  push(nav, "VERT_JOYSTICK", -1);
  press("ACCEPT");
  EXPECT_EQ(nav.current, 0);
  EXPECT_TRUE(clicks.empty());
  nav.game_object().set_active(false);
  nav.game_object().set_active(true);
  push(nav, "VERT_JOYSTICK", -1);
  EXPECT_EQ(nav.current, 1);
}

TEST_F(JoystickMenuTest, RepeatDelayLastsByTheTimeScale) {
  struct Case {
    float scale;
    double seconds;  // real time from 1 down to 0.2
    double tolerance;
  };
  for (const Case& c : {Case{1.1f, 0.8 / (0.5 * 1.1), 0.05}, Case{1e-4f, 0.8 / (5000 * 1e-4), 0.05},
                        Case{1.0f, 0, 0.02}}) {
    SCOPED_TRACE(c.scale);
    auto& nav = panel(3);
    nav.game_object().set_active(true);
    engine::set_time_scale(c.scale);
    engine::set_axis("VERT_JOYSTICK", -1);
    frames(1);
    engine::set_axis("VERT_JOYSTICK", 0);
    int n = 0;
    while (nav.delay != 0 && n < 10000) {
      frames(1);
      ++n;
    }
    EXPECT_NEAR(n * engine::frame_interval(), c.seconds, c.tolerance + engine::frame_interval());
    engine::destroy(&nav.game_object());
    frames(1);
  }
}

TEST_F(JoystickMenuTest, MapStickClicksStepButtonsAndADiagonalClicksTwo) {
  auto& nav = panel(4, true);
  nav.game_object().set_active(true);
  engine::set_time_scale(1e-5f);
  engine::set_axis("Horizontal_JOYSTICK", -1);
  engine::set_axis("Vertical_JOYSTICK", 1);
  frames(1);
  EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
  EXPECT_FLOAT_EQ(nav.delay, 0.6f);
  // Held, the stick clicks again once the delay has run out, about 0.2 s on the map.
  clicks.clear();
  seconds(0.15);
  EXPECT_TRUE(clicks.empty());
  seconds(0.15);
  EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
  engine::set_axis("Horizontal_JOYSTICK", 1);
  engine::set_axis("Vertical_JOYSTICK", -1);
  clicks.clear();
  seconds(0.25);
  EXPECT_EQ(clicks, (std::vector<int>{1, 3}));
}

// The map's extra countdown could overshoot below zero under the pause and
// never end, leaving the stick dead; it ends like the list's.
TEST_F(JoystickMenuTest, MapDelayEndsUnderThePauseToo) {
  auto& nav = panel(4, true);
  nav.game_object().set_active(true);
  for (float scale : {1e-4f, 1.1f}) {
    SCOPED_TRACE(scale);
    engine::set_time_scale(scale);
    clicks.clear();
    engine::set_axis("Horizontal_JOYSTICK", 1);
    frames(1);
    engine::set_axis("Horizontal_JOYSTICK", 0);
    frames(30);
    EXPECT_EQ(nav.delay, 0);
    engine::set_axis("Horizontal_JOYSTICK", 1);
    frames(1);
    engine::set_axis("Horizontal_JOYSTICK", 0);
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
  }
}

TEST_F(JoystickMenuTest, MapSkipsAStepButtonItLacks) {
  auto& nav = panel(2, true);
  nav.game_object().set_active(true);
  engine::set_time_scale(1e-5f);
  engine::set_axis("Vertical_JOYSTICK", 1);
  frames(1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(nav.delay, 0);
}

TEST_F(JoystickMenuTest, PausePanelWorksWithTheGamepad) {
  seconds(1);
  press("BACK");
  ASSERT_TRUE(visible("/PAUSE_UI/PAUSE_MAIN"));
  auto* nav = at<JOYSTICK_MENU_CONTROL>("/PAUSE_UI/PAUSE_MAIN");
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->current, 0);
  // Down to the settings (third), then accept: the pause page gives way to them.
  engine::set_axis("VERT_JOYSTICK", -1);
  for (int i = 0; i < 2000 && nav->current != 2; ++i) frames(1);
  engine::set_axis("VERT_JOYSTICK", 0);
  ASSERT_EQ(nav->current, 2);
  press("ACCEPT");
  EXPECT_TRUE(visible("/PAUSE_UI/OPTIONS"));
  EXPECT_FALSE(visible("/PAUSE_UI/PAUSE_MAIN"));
}

TEST_F(JoystickMenuTest, OffInTheMenuScene) {
  boot();
  ASSERT_EQ(engine::active_scene().build_index, 0);
  GAME::JOYSTICK_ENABLE = 1;
  auto& nav = panel(2);
  nav.game_object().set_active(true);
  push(nav, "VERT_JOYSTICK", -1);
  EXPECT_EQ(nav.current, 0);
  EXPECT_EQ(colour(nav, 0), engine::Color{}) << "nothing highlighted";
}

}  // namespace
}  // namespace kovr
