// The picture the window shows every frame: the screenshot's, with the world drawn coarser and the widgets alike.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display.h"
#include "platform/physics.h"
#include "platform/screen_capture.h"
#include "platform/stored_settings.h"
#include "runner/window.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

bool near_colour(engine::Rgb a, engine::Rgb b, int by) {
  return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by;
}

int truck_pixels(const engine::RgbImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += near_colour(img.at(x, y), engine::capture_colors::kTruck, 40);
  return n;
}

class WindowPictureTest : public GameFixture {};

TEST_F(WindowPictureTest, TheWorldIsCoarserWhileTheWidgetsStayAsTheScreenshotHasThem) {
  boot();
  engine::stored_settings().set_int("ZADANIE_0", 1);
  ASSERT_TRUE(session().load("CARRER").ok);
  frames(30);

  const engine::RgbImage shot = engine::capture_screen();
  engine::RgbImage shown;
  engine::capture_screen_into(shown, runner::window_world_divisor);
  ASSERT_EQ(shown.width(), engine::screen_width());
  ASSERT_EQ(shown.height(), engine::screen_height());

  // The world: the same picture but for its edges.
  int alike = 0, seen = 0;
  for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y)
    for (int x = 0; x < shot.width(); ++x, ++seen) alike += near_colour(shot.at(x, y), shown.at(x, y), 12);
  EXPECT_GT(alike, seen * 9 / 10);
  const int truck_shot = truck_pixels(shot), truck_shown = truck_pixels(shown);
  EXPECT_GT(truck_shot, 1000);
  EXPECT_NEAR(truck_shown, truck_shot, truck_shot / 10);

  // The widgets at full size in the same boxes: their frames pixel for pixel.
  const auto boxes = engine::widget_boxes();
  ASSERT_GT(boxes.size(), 5u);
  for (const engine::WidgetBox& b : boxes)
    for (int x = b.x; x < b.x + b.w; ++x) {
      ASSERT_EQ(shot.at(x, b.y), shown.at(x, b.y)) << b.object->name() << " at x " << x;
      ASSERT_EQ(shot.at(x, b.y + b.h - 1), shown.at(x, b.y + b.h - 1)) << b.object->name() << " at x " << x;
    }

  // Drawn again into the same picture, nothing having moved: the same pixels in the same buffer.
  const std::uint8_t* buffer = shown.pixels().data();
  const std::vector<std::uint8_t> before = shown.pixels();
  engine::capture_screen_into(shown, runner::window_world_divisor);
  EXPECT_EQ(shown.pixels().data(), buffer);
  EXPECT_EQ(shown.pixels(), before);
}

// The shading by height follows the terrain's data when it is replaced.
TEST_F(WindowPictureTest, ATerrainsHeightRangeFollowsNewData) {
  engine::TerrainData d = engine::TerrainData::flat({40, 0, 40}, 5, 3);
  d.set_height(1, 1, -2);
  auto& t = engine::create_object("TERRAIN").add_component<engine::TerrainCollider>(d);
  EXPECT_EQ(t.height_range(), (std::pair{-2.0f, 3.0f}));
  d.set_height(4, 4, 12);
  t.set_data(d);
  EXPECT_EQ(t.height_range(), (std::pair{-2.0f, 12.0f}));
}

}  // namespace
}  // namespace kovr
