// Cargo integrity and failure: what a hit costs by fragility, frame and pneumatics, the bodies that carry goods, loose pieces, and the failure window with its penalty and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cargo_career/cargo_control.h"
#include "cargo_career/cargo_failure.h"
#include "cargo_career/cargo_lost.h"
#include "cargo_career/cargo_manager.h"
#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/time_scales.h"
#include "platform/audio.h"
#include "platform/camera_effects.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/rendering.h"
#include "platform/stored_settings.h"
#include "platform/ui.h"
#include "tests/cargo_road_fixture.h"
#include "truck_world/damage_system.h"
#include "truck_world/global_map.h"
#include "truck_world/weather_control.h"

namespace kovr {
namespace {

constexpr const char* kWindow = "/Canvas/EVENTS/CARGO_FALIED_UI";
constexpr const char* kMafiaWindow = "/Canvas/EVENTS/CARGO_FALIED_UI_MAFIA";

struct Job {
  int category = 1, kind = 0, fragility = 10, value = 20000, kuzov = 1;
};

class CargoIntegrityTest : public CargoRoad {
 protected:
  void start(const Job& j) {
    CARGO_MODE::CARGO_CATERGORY = j.category;
    CARGO_MODE::CARGO_ID = j.kind;
    CARGO_MODE::XRUPKOST = j.fragility;
    CARGO_MODE::MONEY = j.value;
    CARGO_MODE::KUZOV = j.kuzov;
    CARGO_MODE::TIME = CARGO_MODE::MAX_TIME = 20;
    CARGO_MODE::MASSA = 2;
    CARGO_MODE::GRUZ_KUDA = "г. Озерск";
    GAME::CARGO_MODE = 1;
    CARGO_MODE::PICKUP_GRUZ = 1;
    frames(3);  // the load, then the body and the handlers' start
  }
  void end_job() {
    GAME::CARGO_MODE = 0;
    CARGO_MODE::PICKUP_GRUZ = -1;
    frames(3);
  }
  // One hit as the collision hook reports it; the loss it cost.
  int hit() {
    CARGO_MODE::CARGO_PERCENT = 100;
    CARGO_CONTROL::DAMAGED = true;
    frames(1);
    return 100 - CARGO_MODE::CARGO_PERCENT;
  }
  // Frames until the failure window shows, from an emptied integrity.
  int fail() {
    CARGO_MODE::CARGO_PERCENT = 0;
    int n = 0;
    run_until([&] { ++n; return visible(kWindow) || visible(kMafiaWindow); }, 400, "the failure window");
    return n;
  }
  static int count(const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : engine::all_objects_in_order())
      if (o->name() == name && !o->destroy_pending()) ++n;
    return n;
  }
};

// Many hits: the loss stays in [0, bound) and reaches its top; the frame halves the bound, 0 and 1 cost nothing.
TEST_F(CargoIntegrityTest, AHitCostsADrawBelowTheFragilityBound) {
  struct Case {
    const char* what;
    int fragility, frame, pneumatic, top;
  };
  const Case cases[] = {
      {"fragility 10", 10, 0, 0, 9},  {"fragility 10, frame", 10, 1, 0, 4}, {"fragility 1", 1, 0, 0, 0},
      {"fragility 0, mafia goods", 0, 0, 0, 0}, {"fragility 9, pneumatics", 9, 0, 1, 3},
      {"fragility 3, frame", 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::stored_settings().set_int("UPG_ITEM3", c.pneumatic);
    GAME::RAMA_ = c.frame;
    start({.fragility = c.fragility});
    int low = 100, high = -1;
    for (int i = 0; i < 150; ++i) {
      const int loss = hit();
      low = std::min(low, loss);
      high = std::max(high, loss);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, c.top);
    EXPECT_FALSE(CARGO_CONTROL::DAMAGED);
    end_job();
  }
}

// Two hits within one frame are one flag: the first handler consumes it.
TEST_F(CargoIntegrityTest, TwoHitsBeforeACheckCostOne) {
  start({.fragility = 20});
  CARGO_MODE::CARGO_PERCENT = 100;
  engine::random_queue_int(6);
  engine::random_queue_int(8);
  CARGO_CONTROL::DAMAGED = true;
  CARGO_CONTROL::DAMAGED = true;
  frames(2);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 94);
  engine::random_clear_queue();
  // Outside a job a hit costs nothing and is still consumed.
  end_job();
  CARGO_MODE::CARGO_PERCENT = 100;
  CARGO_CONTROL::DAMAGED = true;
  frames(1);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 100);
}

// The pneumatics halve each job once, on the persistent tanker as on a low-loader's load.
TEST_F(CargoIntegrityTest, PneumaticsHalveEveryJobOnce) {
  engine::stored_settings().set_int("UPG_ITEM3", 1);
  const Job jobs[] = {{.category = 4, .kind = 3, .fragility = 9, .kuzov = 3},
                      {.category = 4, .kind = 3, .fragility = 9, .kuzov = 3},
                      {.category = 6, .kind = 5, .fragility = 9, .kuzov = 4},
                      {.category = 1, .kind = 0, .fragility = 9, .kuzov = 1}};
  for (const Job& j : jobs) {
    SCOPED_TRACE("category " + std::to_string(j.category) + " body " + std::to_string(j.kuzov));
    start(j);
    frames(5);
    EXPECT_EQ(CARGO_MODE::XRUPKOST, 4);
    end_job();
  }
}

// The tanker spills and loses; the low-loader sprays and loses nothing, also with a load aboard.
TEST_F(CargoIntegrityTest, TankerAndLowLoaderHits) {
  start({.category = 4, .kind = 3, .fragility = 10, .kuzov = 3});
  ASSERT_TRUE(visible("/KOVR_MAIN/KUZOV_MOUNT/TANKER"));
  engine::random_queue_int(7);
  EXPECT_EQ(hit(), 7);
  EXPECT_EQ(count("TANKER_SPILL"), 1);
  end_job();

  start({.category = 6, .kind = 5, .fragility = 10, .kuzov = 4});
  ASSERT_TRUE(visible("/KOVR_MAIN/KUZOV_MOUNT/TRAL"));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(hit(), 0);
  EXPECT_GE(count("TRAL_SPARKS"), 20);
}

// A bulk heap's height follows the integrity.
TEST_F(CargoIntegrityTest, BulkHeapShowsTheIntegrity) {
  start({.category = 1, .kind = 0, .fragility = 30});
  engine::GameObject& heap = require("/KOVR_MAIN/CARGO_PARENT/CARGO_1_0");
  EXPECT_FLOAT_EQ(heap.transform().local_scale().y, 0.75f);
  engine::random_queue_int(25);
  hit();
  EXPECT_FLOAT_EQ(heap.transform().local_scale().y, 0.5f);
}

// Loose pieces left behind: each share has its distance, checked on 80th frames, never while the map is open.
TEST_F(CargoIntegrityTest, LoosePiecesLostByDistance) {
  struct Case {
    int share, fix;
    float distance;
    bool lost;
  };
  const Case cases[] = {{10, 0, 95, false},  {10, 0, 110, true},  {100, 0, 190, false}, {100, 0, 215, true},
                        {25, 1, 490, false}, {25, 1, 520, true},  {25, 0, 5000, false}, {40, 1, 110, true}};
  start({.category = 1});
  for (bool map_open : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("share " + std::to_string(c.share) + " at " + std::to_string(c.distance) + (map_open ? ", map" : ""));
      const engine::Vec3 cam = engine::main_camera()->transform().position();
      engine::GameObject& piece = engine::create_object("PIECE");
      piece.transform().set_position(cam + engine::Vec3{c.distance, 0, 0});
      auto& lost = piece.add_component<cargo_lost>();
      lost.PERCENT = c.share;
      lost.fix_brenv_dist = c.fix;
      const engine::Ref<engine::GameObject> ref = piece.ref();
      CARGO_MODE::CARGO_PERCENT = 100;
      GLOBAL_MAP::MAPVIEW = map_open;
      while (engine::frame_count() % 80 != 79) frames(1);
      frames(1);
      GLOBAL_MAP::MAPVIEW = false;
      const bool gone = !ref;
      EXPECT_EQ(gone, c.lost && !map_open);
      EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, gone ? std::max(0, 100 - c.share) : 100);
      if (!gone) engine::destroy(ref.get());
      frames(1);
    }
  }
}

// A piece that meets the ground costs its share once and stays on the map; a dangerous one explodes.
TEST_F(CargoIntegrityTest, PiecesFallingOntoTheGround) {
  start({.category = 3, .kind = 4, .kuzov = 2});
  engine::GameObject& piece = require("/KOVR_MAIN/CARGO_PARENT/CARGO_3_4/PIECE_1");
  auto* terrain = require<engine::TerrainCollider>("/Terrain").game_object().get_component<engine::TerrainCollider>();
  engine::send_trigger_enter(piece, *terrain);
  engine::send_trigger_enter(piece, *terrain);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 75);
  EXPECT_EQ(piece.path(), "/GAME_MAP/PIECE_1");
  EXPECT_EQ(piece.layer(), 10);
  // Something else than the ground costs nothing.
  engine::GameObject& other = require("/KOVR_MAIN/CARGO_PARENT/CARGO_3_4/PIECE_2");
  engine::send_trigger_enter(other, require<engine::BoxCollider>("/KOVR_MAIN/CARGO_PARENT/CARGO_3_4/PIECE_3"));
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 75);
  end_job();

  start({.category = 4, .kind = 4, .kuzov = 1});  // gas cylinders
  engine::GameObject& cylinder = require("/KOVR_MAIN/CARGO_PARENT/CARGO_4_4/PIECE_1");
  const engine::Ref<engine::GameObject> ref = cylinder.ref();
  engine::send_trigger_enter(cylinder, *terrain);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 70);
  EXPECT_EQ(count("CARGO_EXPLODE"), 1);
}

// The failure: slow motion, the sound after about 0.77 s, the window after about 2.5 s, the job ended and the truck held.
TEST_F(CargoIntegrityTest, TheFailureSequence) {
  start({.category = 1, .value = 20000});
  const engine::GameObject& cam = require("/Main Camera");
  const std::size_t clips = engine::clips_played_at_point().size();
  CARGO_MODE::CARGO_PERCENT = 0;
  int sound_at = -1, frame = 0;
  run_until([&] {
    ++frame;
    if (sound_at < 0 && engine::clips_played_at_point().size() > clips) sound_at = frame;
    return visible(kWindow);
  }, 400, "the failure window");
  EXPECT_NEAR(sound_at / 60.0, 0.77, 0.08);
  EXPECT_NEAR(frame / 60.0, 2.5, 0.05);
  EXPECT_EQ(engine::clips_played_at_point().back().clip->name, "cargo_failed");
  EXPECT_TRUE(cam.get_component<engine::HueSaturationEffect>()->enabled());
  EXPECT_FLOAT_EQ(engine::time_scale(), kPausedTimeScale);
  EXPECT_EQ(GAME::CARGO_MODE, 0);
  EXPECT_TRUE(GAME::BLUR_UI);
  EXPECT_EQ(engine::find_all_with_tag("FINISH_CARGO").size(), 0u);
  frames(3);
  EXPECT_EQ(CARGO_MODE::PICKUP_GRUZ, 0) << "cleaned up and the body restored";
  EXPECT_EQ(truck->get_component<engine::Rigidbody>()->mass(), 5000);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_LT(car->speed, 1);
  EXPECT_FALSE(visible("/UI/CANVAS/GAME_UI/UI_PLAYER"));
}

// The penalty by eloquence and job, in Russian whatever the language, charged once however often the window shows.
TEST_F(CargoIntegrityTest, TheFailureWindowCharges) {
  struct Case {
    int eloquence;
    bool mafia;
    int money, value, after;
    const char* itog;
    const char* info_starts;
  };
  const Case cases[] = {
      {3, false, 50000, 40000, 40000, "-10000 Руб", "В связи с этим событием, вам необходимо выплатить неустойку в размере 25%"},
      {0, false, 3000, 20000, -7000, "-10000 Руб", "В связи с этим событием, вам необходимо выплатить неустойку в размере 50%"},
      {2, true, 1000, 15001, -6500, "-7500 Руб", "Ты потерял очень важный и дорогой нам груз, мы доставим его сами, но 50%"},
      {3, true, 1000, 15001, -2750, "-3750 Руб", "Ты потерял очень важный и дорогой нам груз, мы доставим его сами, но 25%"},
  };
  GAME::LANGUAGE = "ENGLISH";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itog);
    GAME::PLAYER_XP_ELOQ = c.eloquence;
    GAME::PLAYER_MONEY = c.money;
    start({.category = c.mafia ? 11 : 1, .value = c.value});
    CARGO_MODE::MAFIA_CARGO_ = c.mafia;
    fail();
    const std::string w = c.mafia ? kMafiaWindow : kWindow;
    ASSERT_TRUE(visible(w));
    EXPECT_EQ(GAME::PLAYER_MONEY, c.after);
    EXPECT_EQ(require<engine::Text>(w + "/ITOG").text, c.itog);
    EXPECT_EQ(require<engine::Text>(w + "/GRUZ_COST").text, std::to_string(c.value) + " Руб");
    EXPECT_EQ(require<engine::Text>(w + "/MY_MONEY").text, std::to_string(c.money) + " Руб");
    EXPECT_EQ(require<engine::Text>(w + "/info").text.rfind(c.info_starts, 0), 0u);
    EXPECT_FALSE(CARGO_MODE::MAFIA_CARGO_);
    EXPECT_EQ(CARGO_MANAGER::GENERATE, 1);
    // Shown again: nothing more is charged.
    engine::GameObject& window = require(w);
    window.set_active(false);
    window.set_active(true);
    EXPECT_EQ(GAME::PLAYER_MONEY, c.after);
    click(w + "/OK");
    EXPECT_FALSE(visible(w));
  }
}

// The close: the world runs again, the job's flags are cleared, the engine panel unless the engine drowned; rust stays within its range.
TEST_F(CargoIntegrityTest, ClosingTheFailureWindow) {
  for (int water : {0, 2}) {
    SCOPED_TRACE("water level " + std::to_string(water));
    GAME::RUST_LEVEL = 0.9f;
    start({.category = 1});
    CARGO_MODE::CARGO_BONUS_SPEED = CARGO_MODE::CARGO_BONUS_DANGER = 1;
    CARGO_MANAGER::SELECT_GRUZ = 1;
    fail();
    require("/UI/CANVAS/ENGINE_RUN").set_active(false);
    WEATHER_CONTROL::WATER_LEVEL_ = water;
    GAME::SAVE_GAME = false;
    engine::random_queue_int(1);
    click(std::string(kWindow) + "/OK");
    EXPECT_FLOAT_EQ(GAME::RUST_LEVEL, 1.0f);
    EXPECT_FLOAT_EQ(engine::time_scale(), kDrivingTimeScale);
    EXPECT_FALSE(require("/Main Camera").get_component<engine::HueSaturationEffect>()->enabled());
    EXPECT_EQ(CARGO_MANAGER::GENERATE, 1);
    EXPECT_EQ(CARGO_MANAGER::SELECT_GRUZ, 0);
    EXPECT_EQ(CARGO_MODE::CARGO_BONUS_SPEED + CARGO_MODE::CARGO_BONUS_DANGER, 0);
    EXPECT_FALSE(GAME::BLUR_UI);
    EXPECT_TRUE(GAME::SAVE_GAME);
    EXPECT_FALSE(visible(kWindow));
    EXPECT_EQ(visible("/UI/CANVAS/ENGINE_RUN"), water != 2);
    WEATHER_CONTROL::WATER_LEVEL_ = 0;
  }
}

// Overturning and confirming the dialog empties the load and fails the job.
TEST_F(CargoIntegrityTest, AnOverturnFailsTheJob) {
  start({.category = 1});
  DAMAGE_SYSTEM::TURNTRUCK = 2;
  frames(1);
  EXPECT_EQ(CARGO_MODE::CARGO_PERCENT, 0);
  DAMAGE_SYSTEM::TURNTRUCK = 0;
  run_until([] { return visible(kWindow); }, 400, "the failure window");
}

}  // namespace
}  // namespace kovr
