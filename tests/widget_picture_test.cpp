// The widgets in the screen's picture: what each box says, where a click lands, how far a bar is lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/screen_capture.h"
#include "platform/ui.h"
#include "tests/support/game_fixture.h"

namespace kovr {
namespace {

// A face that keeps what it was asked to draw, 12 pixels a character.
class RecordingFace final : public engine::TextFace {
 public:
  // Grows with each captured screen until a test clears it.
  std::vector<std::string> drawn;
  // Counts letters, not bytes, by skipping the UTF-8 continuation bytes, whose top two bits are
  // 10. "Хорошо" has 12 bytes but 6 letters, so it is 72 pixels wide. The size argument is
  // ignored.
  int width(std::string_view utf8, int) override {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * 12;
  }
  // Leaves the image untouched; the tests compare the strings only.
  void draw(engine::RgbImage&, int, int, std::string_view utf8, engine::Rgb, int) override {
    drawn.emplace_back(utf8);
  }
  bool has(const std::string& s) const { return std::find(drawn.begin(), drawn.end(), s) != drawn.end(); }
};

class WidgetPictureTest : public GameFixture {
 protected:
  // The face is set for the whole engine, so it is taken out here and doesn't carry over into the
  // next test.
  void TearDown() override {
    engine::set_text_face(nullptr);
    GameFixture::TearDown();
  }

  // Matches by object, not by name, and returns nothing if the object has no box at the moment, as
  // with a button in a hidden panel. The path itself must exist.
  static std::optional<engine::WidgetBox> box_of(std::string_view path) {
    engine::GameObject* o = &require(path);
    for (const engine::WidgetBox& b : engine::widget_boxes())
      if (b.object == o) return b;
    return std::nullopt;
  }
};

TEST_F(WidgetPictureTest, ButtonsShowTheirCaptionsInTheCurrentLanguageAndLongTextsAreCut) {
  auto face = std::make_shared<RecordingFace>();
  engine::set_text_face(face);
  engine::capture_screen();
  const std::string ru = require<engine::Text>("/MENU_UI/WELCOME_/CLOSE_BTN/CAPTION").text;
  EXPECT_EQ(ru, "Хорошо");
  EXPECT_TRUE(face->has(ru)) << "the welcome panel's close button says its caption";
  EXPECT_FALSE(face->has("CLOSE_BTN"));
  EXPECT_FALSE(face->has("CAPTION")) << "a caption draws inside its button, not in a box of its own";
  // The welcome text is longer than a box may be: cut whole, at a letter.
  const std::string body = require<engine::Text>("/MENU_UI/WELCOME_/welcome_rus/BODY").text;
  // Looks for a drawn string that is the start of the body plus three dots. A bare "..." is
  // excluded because its empty start would match any text.
  auto cut = std::find_if(face->drawn.begin(), face->drawn.end(), [&](const std::string& s) {
    return s.size() > 3 && s.ends_with("...") && body.starts_with(s.substr(0, s.size() - 3));
  });
  ASSERT_NE(cut, face->drawn.end());
  // The index is the first byte that was dropped: a cut string of 40 bytes holds 37 from the body,
  // so body[37] is read. A continuation byte there would mean that a letter was split.
  const unsigned char after = static_cast<unsigned char>(body[cut->size() - 3]);
  EXPECT_NE(after & 0xC0, 0x80) << "the cut falls between letters";

  click("/MENU_UI/WELCOME_/LANG_BTN");
  // Forgets the first picture, so the old caption can only be found if it is drawn again.
  face->drawn.clear();
  engine::capture_screen();
  EXPECT_TRUE(face->has("Okay")) << "the caption follows the language";
  EXPECT_FALSE(face->has(ru));
}

TEST_F(WidgetPictureTest, AClickAtAButtonsBoxReachesThatButton) {
  click("/MENU_UI/GDPR_UI/ACCEPT_BTN");
  EXPECT_FALSE(box_of("/MENU_UI/GDPR_UI/ACCEPT_BTN")) << "a hidden panel's button has no box";
  const auto b = box_of("/MENU_UI/WELCOME_/CLOSE_BTN");
  ASSERT_TRUE(b);
  EXPECT_EQ(engine::widget_at(b->x + b->w / 2, b->y + b->h / 2), &require("/MENU_UI/WELCOME_/CLOSE_BTN"));
  EXPECT_NE(engine::widget_at(b->x - 1, b->y + b->h / 2), b->object) << "just left of the box";
  EXPECT_EQ(engine::widget_at(engine::screen_width() / 2, engine::screen_height() / 2), nullptr)
      << "the middle of the screen is the world";
  // Clicks what lies two pixels inside the corner, so the whole way from a screen point to the
  // button's action is covered, and not just the centre.
  ASSERT_EQ(engine::click(engine::widget_at(b->x + 2, b->y + 2)), engine::ClickResult::Ok);
  frames(1);
  EXPECT_FALSE(visible("/MENU_UI/WELCOME_"));
  EXPECT_TRUE(visible("/MENU_UI/MAIN_MENU_UI"));
}

// Goes through the menus into the driving scene first, because the speed gauge belongs to its HUD.
TEST_F(WidgetPictureTest, ABarIsLitAsFarAsItsFillGoes) {
  click("/MENU_UI/GDPR_UI/ACCEPT_BTN");
  click("/MENU_UI/WELCOME_/CLOSE_BTN");
  click("/MENU_UI/MAIN_MENU_UI/CARRER_BTN");
  click("/MENU_UI/CARRER_MENU/CARRER_UI/START_BTN");
  frames(2);
  const std::string bar = "/UI/CANVAS/GAME_UI/SPEED_GAUGE/KMH";
  auto& image = require<engine::Image>(bar);
  // With full white, a bright red channel is enough to tell lit pixels from the rest.
  image.color = {1, 1, 1, 1};
  // The share of the box's middle row that is the bar's white.
  auto lit = [&](float fill) {
    // The picture is taken right after the fill is set, with no frame run between, in which the
    // gauge could set its own value.
    image.fill_amount = fill;
    const engine::RgbImage shot = engine::capture_screen();
    const auto b = box_of(bar);
    EXPECT_TRUE(b);
    // The check above doesn't stop the test, so a missing box gives 0, which fails the comparisons
    // below.
    if (!b) return 0.0;
    int white = 0;
    // Reads one row, the third from the end of the box, and counts its bright pixels over the
    // box's full width.
    for (int x = b->x; x < b->x + b->w; ++x) white += shot.at(x, b->y + b->h - 3).r > 200;
    return white / static_cast<double>(b->w);
  };
  const double quarter = lit(0.25), most = lit(0.75), full = lit(1);
  EXPECT_NEAR(quarter, 0.25, 0.08);
  EXPECT_NEAR(most, 0.75, 0.08);
  // A full bar may stay a little short of the whole box width, so only a lower limit is set.
  EXPECT_GT(full, 0.85);
}

}  // namespace
}  // namespace kovr
