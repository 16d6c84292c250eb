// What the open world map shows in a picture of the screen: the roads, the places with their names, the truck and the destination.
#include <algorithm>
#include <string_view>

#include "core/game.h"
#include "platform/engine.h"
#include "platform/screen_capture.h"
#include "truck_world/global_map.h"
#include "truck_world/map_changer.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

// Paints over a captured picture by projecting world points through the camera it is given, so the
// marks line up with that view. Nothing is drawn while the map is closed. Later layers cover
// earlier ones: roads, places, destination, then the truck on top. All sizes are multiples of one
// scale taken from the picture's height.
constexpr engine::Rgb kRoadEdge{70, 62, 52};
constexpr engine::Rgb kRoad{225, 205, 150};
constexpr engine::Rgb kPlace{30, 30, 30};
constexpr engine::Rgb kPlaceName{255, 255, 255};
constexpr engine::Rgb kNameShadow{20, 20, 20};
constexpr engine::Rgb kDestination{215, 35, 30};

// A point behind the camera still projects to some pixel, so in_front has to be checked before x
// and y are used.
struct Pixel {
  float x, y;
  bool in_front;
};

// World height is taken as 0. Screen y grows upward and image rows grow downward, hence the flip:
// in a picture 720 high, y = 0 becomes row 719.
Pixel to_pixel(const engine::Camera& cam, float x, float z) {
  const engine::Vec3 s = cam.world_to_screen_point({x, 0, z});
  return {s.x, static_cast<float>(cam.pixel_height() - 1) - s.y, s.z > 0};
}

void label(engine::RgbImage& image, int x, int y, std::string_view text, engine::Rgb ink, int scale) {
  // The shadow goes first, one scaled pixel right and down, so the text lies over it.
  engine::draw_text(image, x + scale, y + scale, text, kNameShadow, scale);
  engine::draw_text(image, x, y, text, ink, scale);
}

void mark(engine::RgbImage& image, const Pixel& p, int radius, engine::Rgb c) {
  // The extra 1 keeps the square centred on its pixel: radius 3 covers 7 pixels, from 3 before to
  // 3 after.
  engine::fill_rect(image, static_cast<int>(p.x) - radius, static_cast<int>(p.y) - radius, 2 * radius + 1,
                    2 * radius + 1, c);
}

void paint_map(engine::RgbImage& image, const engine::Camera& cam) {
  if (!GLOBAL_MAP::MAPVIEW) return;
  const WorldMap map = MAP_CHANGER::CURRENT_MAP_SNOW ? WorldMap::Snow : WorldMap::Summer;
  // A height of 1080 gives 3, and below 720 the scale is 1; the lower limit keeps small pictures
  // from getting zero sizes.
  const int scale = std::max(1, image.height() / 360);

  // Roads: a dark rim, then the paving, so crossings read as one network.
  for (const engine::Rgb c : {kRoadEdge, kRoad}) {
    const int width = c == kRoadEdge ? 4 * scale : 2 * scale;
    for_each_road_piece(map, [&](RoadPoint a, RoadPoint b) {
      const Pixel pa = to_pixel(cam, a.x, a.z), pb = to_pixel(cam, b.x, b.z);
      // A piece with either end behind the camera is left out whole, not cut.
      if (pa.in_front && pb.in_front) engine::draw_line(image, pa.x, pa.y, pb.x, pb.y, c, width);
    });
  }
  for (const RoadPlace& place : road_places()) {
    if (place.map != map || is_yard_spot(place)) continue;
    const Pixel p = to_pixel(cam, place.x, place.z);
    if (!p.in_front) continue;
    // The larger light square drawn first leaves a rim one scale wide around the dark one.
    mark(image, p, 3 * scale, kPlaceName);
    mark(image, p, 2 * scale, kPlace);
    label(image, static_cast<int>(p.x) + 5 * scale, static_cast<int>(p.y) - 3 * scale, place.name, kPlaceName, scale);
  }
  for (engine::GameObject* point : engine::find_all_with_tag("POINT_FINISH")) {
    const engine::Vec3 at = point->transform().position();
    const Pixel p = to_pixel(cam, at.x, at.z);
    if (!p.in_front) continue;
    mark(image, p, 6 * scale, kPlaceName);
    mark(image, p, 5 * scale, kDestination);
    label(image, static_cast<int>(p.x) + 8 * scale, static_cast<int>(p.y) + 2 * scale, "DESTINATION", kDestination, scale);
  }
  if (GAME::PLAYER) {
    const engine::Vec3 at = GAME::PLAYER->transform().position();
    const Pixel p = to_pixel(cam, at.x, at.z);
    if (p.in_front) {
      mark(image, p, 5 * scale, kNameShadow);
      mark(image, p, 4 * scale, engine::capture_colors::kTruck);
      label(image, static_cast<int>(p.x) + 8 * scale, static_cast<int>(p.y) - 10 * scale, "TRUCK",
            engine::capture_colors::kTruck, scale);
    }
  }
}

const bool map_painter = [] {
  engine::add_capture_painter(paint_map);
  return true;
}();

}  // namespace
}  // namespace kovr
