// The history pages and puzzle pieces beside the roads, the book's readers and what a find keeps across loads.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/menu_manager.h"
#include "core/report_achievement.h"
#include "core/screen_fader.h"
#include "core/stored_key_names.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/physics.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "story_police_events/history_book.h"
#include "story_police_events/history_book_places.h"
#include "tests/support/game_fixture.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// Follows history pages and puzzle pieces from pickup to storage and back. Touching one with a
// truck collider sets its stored key and removes the object, and the next load of the driving
// scene leaves out whatever the keys mark as found. A page also raises the separate count ALL_BOOK
// and opens a reader over the driving screen, while the menu has a reader of its own that leafs
// through the whole book. Keys that decide what the driving scene holds must therefore be set
// before load_carrer.
constexpr const char* kReader = "/HISTORY_BOOK_UI";
constexpr const char* kHud = "/UI/CANVAS/GAME_UI/UI_PLAYER";

std::string page_path(int n) { return "/HISTORY_PAGES/PAGE_" + std::to_string(n); }
std::string piece_path(int n) { return "/PUZZLE_PIECES/PIECE_" + std::to_string(n); }

class HistoryBookTest : public GameFixture {
 protected:
  void load_carrer() {
    key::ZADANIE_[0].set(1);
    key::START_POSITION.set(1);
    ASSERT_TRUE(session().load("CARRER").ok);
    hold_story_calls();
    ASSERT_TRUE(run_until([] { return ScreenFader::YES; }, 1200, "the fade-in"));
    frames(2);
  }
  // Every page but `left` already in the book.
  static void found_all_but(int left) {
    for (int n = 0; n < kHistoryPages; ++n) key::BOOK_[n].set(n == left ? 0 : 1);
    // The count is stored on its own and not derived from the page keys, so both must be seeded
    // together: with 17 pages it starts at 16, and the one page left brings it to 17.
    key::ALL_BOOK.set(kHistoryPages - 1);
  }
  static int all_pages_reports() {
    auto a = engine::game_services::achievement(std::string(achievement_id(AchievementRole::AllHistoryPages)));
    // An achievement not yet reported may have no record, which counts as zero reports.
    return a ? a->reports : 0;
  }
  static engine::Collider& truck_body() { return require<engine::BoxCollider>("/KOVR_MAIN/BODY"); }
  static engine::Collider& truck_trigger() { return require<engine::BoxCollider>("/KOVR_MAIN/PLAYER_TRIGGER"); }
  std::string text(const std::string& path) { return require<engine::Text>(path).text; }
};

TEST_F(HistoryBookTest, TheSeventeenthPageDrivenIntoReportsOnceAndFoundThingsStayGoneAfterAReload) {
  engine::stored_settings().set_string("LANGUAGE", "ENGLISH");
  found_all_but(0);
  load_carrer();
  for (int n = 1; n < kHistoryPages; ++n) EXPECT_EQ(engine::find_any(page_path(n)), nullptr) << "page " << n;
  engine::GameObject* page = engine::find_any(page_path(0));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(engine::find_any(piece_path(0)), nullptr);

  // Set down beside the road right on the page, as a driver leaving the road would reach it.
  const engine::Vec3 at = page->transform().position();
  ASSERT_TRUE(session().teleport(at.x, at.y + 1.5f, at.z, 0).ok);
  ASSERT_TRUE(run_until([] { return visible(kReader); }, 300, "the reader"));
  EXPECT_EQ(key::BOOK_[0].get(), 1);
  EXPECT_EQ(key::ALL_BOOK.get(), 17);
  // The find is written out at once, so it does not depend on a later save of the game.
  EXPECT_FALSE(engine::stored_settings().has_unsaved_writes());
  EXPECT_EQ(text("/HISTORY_BOOK_UI/READER/HEADER"), "Birth of the Legend (part 1)");
  EXPECT_EQ(text("/HISTORY_BOOK_UI/READER/FRAGMENT"), "FRAGMENT 1 / 17");
  // The truck stays where the page was for another 30 frames, which would expose a report repeated
  // from frame to frame.
  frames(30);
  EXPECT_EQ(all_pages_reports(), 1);
  EXPECT_EQ(engine::find_any(page_path(0)), nullptr);
  EXPECT_TRUE(GAME::BLUR_UI);

  // A piece beside another road, picked up by the truck's own trigger volume.
  require<PUZLLE_PART>(piece_path(0)).on_trigger_enter(truck_trigger());
  EXPECT_EQ(key::PAZL_PART[0].get(), 1);
  EXPECT_FALSE(engine::stored_settings().has_unsaved_writes());
  EXPECT_TRUE(MAP_CHANGER::PUZZLE_FOUND);
  frames(2);
  EXPECT_EQ(text("/PUZZLE2/PUZZLE_TEXT"), "1 / 24");

  // A new process on the saved settings: the driving scene holds neither.
  boot();
  load_carrer();
  for (int n = 0; n < kHistoryPages; ++n) EXPECT_EQ(engine::find_any(page_path(n)), nullptr) << "page " << n;
  EXPECT_EQ(engine::find_any(piece_path(0)), nullptr);
  // The neighbouring piece is still there, so the load leaves out single found pieces and not the
  // whole set.
  EXPECT_NE(engine::find_any(piece_path(1)), nullptr);
  EXPECT_EQ(key::ALL_BOOK.get(), 17);
}

TEST_F(HistoryBookTest, APageTouchedTwiceBeforeItGoesCountsOnce) {
  found_all_but(16);
  load_carrer();
  // Reports are compared with this starting value, so the test counts just what the two touches
  // add.
  const int before = all_pages_reports();
  BOOK& page = require<BOOK>(page_path(16));
  // The body and the truck's trigger volume meet it in the same step; the object lives to the frame's end.
  page.on_trigger_enter(truck_body());
  // No frame runs between the calls, so the page itself has to ignore the second one. Without
  // that, ALL_BOOK would go from 16 to 18 and the achievement would be reported twice.
  page.on_trigger_enter(truck_trigger());
  EXPECT_EQ(key::ALL_BOOK.get(), 17);
  EXPECT_EQ(all_pages_reports(), before + 1);
  frames(1);
  EXPECT_EQ(engine::find_any(page_path(16)), nullptr);
}

TEST_F(HistoryBookTest, ClosingTheReaderGivesTheDrivingScreenBack) {
  load_carrer();
  auto& car = require<engine::VehicleController>("/KOVR_MAIN");
  require<BOOK>(page_path(5)).on_trigger_enter(truck_body());
  frames(3);
  EXPECT_TRUE(visible(kReader));
  EXPECT_FALSE(visible(kHud));
  EXPECT_FALSE(car.engineRunning);
  EXPECT_TRUE(GAME::BLUR_UI);
  // No page was seeded here, so the count goes from 0 to 1.
  EXPECT_EQ(key::ALL_BOOK.get(), 1);

  click("/HISTORY_BOOK_UI/READER/CLOSE");
  EXPECT_FALSE(visible(kReader));
  EXPECT_FALSE(GAME::BLUR_UI);
  // Closing the reader lifts the blur but leaves the engine off. The driver gets the start panel
  // first, and the HUD is expected only after START, once the engine runs.
  ASSERT_TRUE(visible("/UI/CANVAS/ENGINE_RUN"));
  click("/UI/CANVAS/ENGINE_RUN/START");
  ASSERT_TRUE(run_until([&] { return visible(kHud) && car.engineRunning; }, 600, "the HUD with the engine running"));
  EXPECT_TRUE(require<engine::Image>("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button").enabled());
  frames(30);
  EXPECT_TRUE(visible(kHud)) << "nothing takes the HUD again";
  EXPECT_TRUE(car.engineRunning);
}

TEST_F(HistoryBookTest, TheMenuReaderLeafsRoundBothWaysAndMarksPagesNotFound) {
  GAME::LANGUAGE = "RUSSIAN";
  // Just the first two pages are found, so fragments 1 and 2 have text while 3 and 17 must show
  // the empty state. The fragment number is the page index plus one.
  key::BOOK_[0].set(1);
  key::BOOK_[1].set(1);
  auto& menu = *engine::find_component<MENU_MANAGER>();
  menu.OPEN_HISTORY();
  frames(1);
  const std::string r = "/MENU_UI/HISTORY_UI/READER";
  auto& reader = require<PHOTO_COLLAGE>(r);
  // Holding the press as a member pointer lets one table mix both directions. Each step continues
  // from the page the previous one left, so the order of the rows matters.
  struct Step {
    void (PHOTO_COLLAGE::*press)();
    std::string fragment;
    bool found;
  };
  EXPECT_EQ(text(r + "/FRAGMENT"), "ФРАГМЕНТ 1 / 17");
  EXPECT_EQ(text(r + "/HEADER"), "Рождение Легенды (часть 1)");
  // The walk crosses the seam both ways: back from fragment 1 to 17, forward to 1 again, then on
  // to 2 and 3.
  for (const Step& s : {Step{&PHOTO_COLLAGE::PREVIOS, "ФРАГМЕНТ 17 / 17", false},
                        Step{&PHOTO_COLLAGE::NEXT, "ФРАГМЕНТ 1 / 17", true},
                        Step{&PHOTO_COLLAGE::NEXT, "ФРАГМЕНТ 2 / 17", true},
                        Step{&PHOTO_COLLAGE::NEXT, "ФРАГМЕНТ 3 / 17", false}}) {
    SCOPED_TRACE(s.fragment);
    (reader.*s.press)();
    EXPECT_EQ(text(r + "/FRAGMENT"), s.fragment);
    EXPECT_EQ(visible(r + "/HEADER"), s.found);
    EXPECT_EQ(visible(r + "/MAIN_TEXT"), s.found);
    EXPECT_EQ(visible(r + "/EMPTY"), !s.found);
  }
  // The steps ended on index 2, so fifteen more presses give (2 + 15) % 17 = 0, the first page.
  // These go through the button, where the steps above called the methods directly.
  for (int i = 0; i < 15; ++i) click(r + "/NEXT");
  EXPECT_EQ(text(r + "/FRAGMENT"), "ФРАГМЕНТ 1 / 17") << "seventeen presses go round the book";
  // Left on a page not found, the reader opens again on the first.
  reader.PREVIOS();
  menu.CLOSE_HISTORY();
  menu.OPEN_HISTORY();
  frames(1);
  EXPECT_EQ(text(r + "/FRAGMENT"), "ФРАГМЕНТ 1 / 17");
  EXPECT_TRUE(visible(r + "/HEADER"));
  // The board draws the found pieces only.
  key::PAZL_PART[3].set(1);
  // The key was set while the menu was already up, so the scene is loaded again for the board to
  // draw from it.
  engine::load_scene("MENU");
  frames(2);
  EXPECT_TRUE(require<engine::Image>("/MENU_WORLD/PUZZLE_BOARD/PAZL_PART_3").enabled());
  EXPECT_FALSE(require<engine::Image>("/MENU_WORLD/PUZZLE_BOARD/PAZL_PART_4").enabled());
}

TEST_F(HistoryBookTest, PagesAndPiecesLieOffThePavingWithinReachOfARoad) {
  for (const auto& spots : {history_page_spots(), puzzle_piece_spots()})
    for (const RoadsideSpot& s : spots) {
      const engine::Vec3 at = roadside_position(s);
      SCOPED_TRACE(std::string(s.from) + " - " + std::string(s.to) + " at " + std::to_string(s.along));
      // The distance is taken to the road network as a whole, not just to the road a spot was
      // placed beside. A spot pushed off its own road but onto a crossing one would therefore fail
      // the lower bound, which leaves one unit of slack below the intended offset.
      const float d = road_distance(WorldMap::Summer, at.x, at.z);
      EXPECT_LE(d, 30.0f);
      EXPECT_GE(d, kRoadsideOffset - 1.0f) << "clear of both lanes of every road";
    }
}

}  // namespace
}  // namespace kovr
