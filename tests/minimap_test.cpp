// The driving scene's minimap: its visibility, the job's route overlay, the direction arrows, the truck marker and the marker switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cargo_career/cargo_mode.h"
#include "core/game.h"
#include "core/time_scales.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/stored_settings.h"
#include "story_police_events/mission_manager.h"
#include "tests/support/game_fixture.h"
#include "truck_world/global_map.h"
#include "truck_world/minimap_managment.h"
#include "truck_world/minimap_routes.h"
#include "truck_world/strelka.h"

namespace kovr {
namespace {

// Active while the player has a job on the map. Switching it on is what chooses the route overlay,
// so tests also toggle it directly.
constexpr const char* kJobMinimap = "/MINIMAP/STRELKA_";
constexpr const char* kArrow = "/KOVR_MAIN/STRELKA";
constexpr const char* kMapArrow = "/KOVR_MAIN/MINIMAP_PLAYER/STRELKA_2";
// These four are shown and hidden together.
constexpr const char* kMinimapParts[] = {"/MINIMAP/MINIMAP_2D", "/KOVR_MAIN/MINIMAP_PLAYER", "/MINIMAP/MINIMAP_CAMERA",
                                         "/MINIMAP/HIDE"};

// Has to find switched-off objects too, since many tests look at hidden arrows and overlays.
engine::GameObject& obj(const std::string& path) {
  engine::GameObject* o = engine::find_any(path);
  if (!o) ADD_FAILURE() << "no " << path;
  return *o;
}
// True only if the object and all its parents are active. Tests that care about the object's own
// switch use active_self() instead.
bool shown(const std::string& path) { return obj(path).active_in_hierarchy(); }

// Pads the number to two digits, so 3 gives ROUTE_03 and 64 gives ROUTE_64.
std::string route(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "/MINIMAP/ROUTES/ROUTE_%02d", i);
  return buf;
}

// The lit overlays, as "3" or "3,7" or "" for none.
std::string lit_routes() {
  // Collects the overlays in index order by their own flags, so one left on by an earlier job
  // would show up as a second number.
  std::string out;
  for (int i = 0; i < kRouteOverlayCount; ++i)
    if (obj(route(i)).active_self()) {
      if (!out.empty()) out += ',';
      out += std::to_string(i);
    }
  return out;
}

// Runs the driving scene with the time scale at driving speed and plays the cargo controller's
// part by writing CARGO_MODE's static fields. Each change needs a frame before the minimap, arrows
// and overlays follow it, so the helpers step frames between writes. The statics outlive a job, so
// tests call end_job() before starting another.
class MinimapTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::stored_settings().set_int("FIRST_LAUNCH", 1);
    load_carrer();
  }
  void load_carrer() {
    engine::load_scene("CARRER");
    frames(2);
    // Set after the load because the minimap shows at this scale and is hidden at the ordinary
    // 1.0.
    engine::set_time_scale(kDrivingTimeScale);
  }
  // The job's arrows come up as the cargo controller shows them for a new job.
  void start_job(const char* from, const char* to) {
    CARGO_MODE::GRUZ_OTKUDA = from;
    CARGO_MODE::GRUZ_KUDA = to;
    // The pickup value has to last one frame to be noticed before it returns to 0. The cargo is
    // then set to 100 percent, since a job whose cargo is at 0 loses its arrows.
    CARGO_MODE::PICKUP_GRUZ = 1;
    frames(1);
    CARGO_MODE::PICKUP_GRUZ = 0;
    CARGO_MODE::CARGO_PERCENT = 100;
    frames(1);
  }
  void end_job() {
    // A frame at -1 takes the job's arrows down; returning to 0 leaves the field ready for the
    // next start_job().
    CARGO_MODE::PICKUP_GRUZ = -1;
    frames(1);
    CARGO_MODE::PICKUP_GRUZ = 0;
    frames(1);
  }
};

TEST_F(MinimapTest, EachJobLightsTheOneOverlayJoiningItsPlacesInEitherLanguage) {
  struct Job {
    const char* from;
    const char* to;
    const char* lit;
  };
  // Place names match as exact text, one pair at a time. "Sea port" works from the northern field
  // but not from "г. Ноябрьск", and "Seaport" matches nothing. Route 30 is listed in both
  // directions, route 18 in one.
  const Job jobs[] = {
      {"Ozersk city", "Месторождение \"Северное\"", "2"},
      {"г. Озерск", "Месторождение Северное", "2"},
      {"г. Ноябрьск", "Морской порт", "64"},
      {"г. Озерск", "Морской порт", "3"},
      {"г. Ноябрьск", "Sea port", ""},
      {"г. Озерск", "Seaport", ""},
      {"Месторождение \"Северное\"", "Sea port", "30"},
      {"Морской порт", "Месторождение \"Северное\"", "30"},
      {"v. Nizhnegorskoye", "v. Stone", "18"},
      {"с. Каменное", "с.Нижнегорское", ""},  // 18 lights one way only
      {"v. Stone", "Military base", "51"},
      {"Военная база \"Заря\"", "с. Каменное", ""},  // the four yards are destinations only
      {"с. Noyabrsk", "OilField \" Russian\"", "63"},
      {"Noyabrsk", "OilField \" Russian\"", ""},  // the English name starts with a Cyrillic letter
      {"Career", "East Sawmill", "59"},
      {"ozersk city", "Career", ""},  // case matters
      {"", "", ""},
  };
  for (const Job& j : jobs) {
    SCOPED_TRACE(std::string(j.from) + " -> " + j.to);
    // Raised before each job to show that switching the job's minimap on clears it.
    MINIMAP_MANAGMENT::CALL_911 = true;
    start_job(j.from, j.to);
    EXPECT_TRUE(shown(kJobMinimap));
    EXPECT_EQ(lit_routes(), j.lit) << "the last job's overlay is hidden first";
    // The names are copied from the contract at the moment the object is enabled; the overlay is
    // chosen from that moment's names.
    EXPECT_EQ(MINIMAP_MANAGMENT::OTKUDA_, j.from);
    EXPECT_EQ(MINIMAP_MANAGMENT::KUDA_, j.to);
    EXPECT_FALSE(MINIMAP_MANAGMENT::CALL_911);
    end_job();
    EXPECT_FALSE(shown(kJobMinimap));
  }
}

// The new destination is ignored while the job's minimap stays on, so overlay 1 remains. Switching
// the object off and on reads the names again, and Ozersk to the sea port gives overlay 3.
TEST_F(MinimapTest, AContractChangedMidJobKeepsTheOverlayUntilTheNextEnable) {
  start_job("г. Озерск", "г. Южный");
  CARGO_MODE::GRUZ_KUDA = "Sea port";
  frames(2);
  EXPECT_EQ(lit_routes(), "1");
  end_job();
  obj(kJobMinimap).set_active(true);  // no job: the names the contract last held
  frames(1);
  EXPECT_EQ(lit_routes(), "3");
}

TEST_F(MinimapTest, MinimapShowsOnlyWhileDrivingOrWithTheWorldMapOpen) {
  struct Case {
    float scale;
    bool map_open;
    bool visible;
  };
  // The driving scale shows the minimap with or without the world map. The full-map scale is tried
  // only with the map open, and 1.0, 1.2 and the pause all hide it.
  const Case cases[] = {
      {kDrivingTimeScale, false, true}, {1.0f, false, false}, {kPausedTimeScale, false, false},
      {kFullMapTimeScale, true, true}, {1.2f, false, false}, {kDrivingTimeScale, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.scale) + (c.map_open ? " with the map open" : ""));
    engine::set_time_scale(c.scale);
    GLOBAL_MAP::MAPVIEW = c.map_open;
    frames(1);
    for (const char* part : kMinimapParts) EXPECT_EQ(shown(part), c.visible) << part;
  }
}

TEST_F(MinimapTest, ArrowsShowForAPickedUpJobUnlessAStoryTaskOrMafiaGoods) {
  struct Case {
    const char* what;
    bool mission, mafia;
    bool shown;
  };
  const Case cases[] = {
      {"a cargo job", false, false, true},
      {"during a story task", true, false, false},
      {"with mafia goods", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MISSION_MANAGER::IN_MISSION = c.mission;
    CARGO_MODE::MAFIA_CARGO_ = c.mafia;
    start_job("г. Озерск", "г. Южный");
    for (const char* a : {kJobMinimap, kArrow, kMapArrow}) EXPECT_EQ(obj(a).active_self(), c.shown) << a;
    end_job();
    for (const char* a : {kJobMinimap, kArrow, kMapArrow}) EXPECT_FALSE(obj(a).active_self()) << a;
  }
  // Both flags are static and the last case left one of them set, which would keep the arrows
  // hidden for the job below.
  MISSION_MANAGER::IN_MISSION = false;
  CARGO_MODE::MAFIA_CARGO_ = false;
  start_job("г. Озерск", "г. Южный");
  CARGO_MODE::CARGO_PERCENT = 0;
  frames(1);
  EXPECT_FALSE(obj(kArrow).active_self()) << "lost cargo ends the job's arrows";
}

TEST_F(MinimapTest, ArrowTurnsOnTheSpotTowardItsTargetAndHidesWithoutOne) {
  ASSERT_TRUE(session().teleport(1729.25f, 10.8f, 1536.45f, 85.5f).ok);
  start_job("г. Озерск", "г. Южный");
  auto* arrow = obj(kArrow).get_component<LOOK_STRELKA>();
  ASSERT_NE(arrow, nullptr);
  const engine::Vec3 at = obj(kArrow).transform().position();
  seconds(3);
  EXPECT_TRUE(shown(std::string(kArrow) + "/ARROW"));
  const engine::Vec3 target = arrow->BASE->transform().position();
  engine::Vec3 want = target - obj(kArrow).transform().position();
  // The height difference is dropped because the arrow turns only around the vertical axis.
  want.y = 0;
  const engine::Vec3 facing = obj(kArrow).transform().forward();
  EXPECT_NEAR(facing.y, 0, 1e-3f) << "it turns horizontally";
  // Both directions have length one, so 0.999 allows an error of about 2.5 degrees.
  EXPECT_GT(engine::dot(facing, want.normalized()), 0.999f);
  EXPECT_LT(engine::distance(obj(kArrow).transform().position(), at), 0.5f) << "it turns on the spot";

  engine::set_time_scale(1.0f);
  frames(1);
  EXPECT_FALSE(shown(std::string(kArrow) + "/ARROW")) << "the arrow's mark shows only while driving";
  engine::set_time_scale(kDrivingTimeScale);

  // With its target destroyed the arrow has nothing to point at, so it and its copy on the map
  // must both switch off.
  engine::destroy(arrow->BASE.get());
  frames(2);
  EXPECT_FALSE(obj(kArrow).active_self());
  EXPECT_FALSE(obj(kMapArrow).active_self());
}

TEST_F(MinimapTest, OzerskToNizhnegorskoyeLightsTheArrowRouteAndNothingPutsItOut) {
  const char* route_1 = "/MINIMAP/ROUTES_1/ROUTE_0";
  // A different job first, to show that this route object starts off and isn't lit by just any
  // contract.
  start_job("г. Озерск", "г. Южный");
  EXPECT_FALSE(obj(route_1).active_self());
  end_job();
  start_job("Ozersk city", "с.Нижнегорское");
  EXPECT_TRUE(obj(route_1).active_self());
  EXPECT_EQ(LOOK_STRELKA::WAYPOINT_, 0);
  end_job();
  start_job("г. Озерск", "г. Южный");
  EXPECT_TRUE(obj(route_1).active_self()) << "the arrow only ever shows it";
}

TEST_F(MinimapTest, MarkerTurnsWithTheTruckAndTheCameraStaysAboveIt) {
  for (float yaw : {0.0f, 85.5f, 200.0f}) {
    SCOPED_TRACE("yaw " + std::to_string(yaw));
    ASSERT_TRUE(session().teleport(2800, 40, 1625, yaw).ok);
    frames(2);
    const float heading = GAME::PLAYER->transform().euler_angles().y;
    // The marker lies flat and faces half a turn from the truck, so a heading of 85.5 gives 265.5.
    // The heading is read from the truck because it may settle slightly after the teleport.
    const engine::Quat want = engine::Quat::euler(90, heading + 180, 0);
    // Compares whole rotations, since Euler angles are ambiguous at a pitch of 90 degrees.
    EXPECT_LT(engine::angle_between(obj("/KOVR_MAIN/MINIMAP_PLAYER").transform().rotation(), want), 0.1f);
    const engine::Vec3 truck = GAME::PLAYER->transform().position();
    const engine::Vec3 cam = obj("/MINIMAP/MINIMAP_CAMERA").transform().position();
    EXPECT_NEAR(cam.x, truck.x, 0.01f);
    EXPECT_NEAR(cam.z, truck.z, 0.01f);
    EXPECT_GT(cam.y, truck.y + 50);
    EXPECT_NEAR(obj("/MINIMAP/MINIMAP_CAMERA").transform().forward().y, -1, 1e-4f) << "it looks straight down";
  }
}

TEST_F(MinimapTest, SwitchedOffMarkersHideWhenCreatedAndTheSettingIsReadOnlyThen) {
  const char* marker = "/MAP_TARGETS/QUARRY/MARKER";
  EXPECT_TRUE(shown(marker));
  // A stored 1 means markers off. The marker reads the key only when it is created, so the change
  // shows after the scene is loaded again.
  engine::stored_settings().set_int("WAYPOINT_", 1);
  frames(2);
  EXPECT_TRUE(shown(marker)) << "a marker already made stays";
  load_carrer();
  EXPECT_FALSE(obj(marker).active_self());
  engine::stored_settings().set_int("WAYPOINT_", 0);
  load_carrer();
  EXPECT_TRUE(shown(marker));
}

TEST_F(MinimapTest, HeadingLogWritesTheMarkersTurnEachFrame) {
  obj("/MINIMAP/HEADING_LOG").set_active(true);
  // Cleared after switching the object on, so only lines written during the next three frames can
  // match.
  engine::clear_log();
  frames(3);
  // This is the y component of the rotation quaternion, not an angle in degrees, printed with the
  // six decimals of std::to_string.
  const std::string y = std::to_string(obj("/KOVR_MAIN/MINIMAP_PLAYER").transform().rotation().y);
  EXPECT_TRUE(engine::log_contains(y));
}

}  // namespace
}  // namespace kovr
