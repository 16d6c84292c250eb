// The book's seventeen pages, where pages and pieces lie beside the summer roads, the readers and the board.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/scene_nodes.h"
#include "core/scene_order.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "story_police_events/history_book.h"
#include "story_police_events/history_book_places.h"
#include "truck_world/carrer_terrain.h"
#include "truck_world/road_network.h"

namespace kovr {
namespace {

using enum NodeKind;

// Lays the history pages and puzzle pieces beside the roads of the driving scene, and builds two
// readers for the pages: one in that scene and one in the menu, where the puzzle board also gets
// its pieces. Both kinds of pickup go through roadside_position, which turns a road, a fraction
// and a side into a point on the ground. Both readers come from make_reader. The initialiser at
// the end registers the builders, with the references to the truck and the HUD in a separate step
// that needs the reader already built. Row order is identity throughout, since an index in a table
// becomes the ID of the object.
constexpr std::array<HistoryPage, kHistoryPages> kPages{{
    {"Рождение Легенды (часть 1)", "Birth of the Legend (part 1)",
     "Когда в долину пришла первая гравийная дорога от Озёрска к Нижнегорскому, возить по ней было нечего и не на "
     "чем. Лес и камень ждали машину, которая пройдёт там, где телега вязла по ступицу.",
     "When the first gravel road came into the valley from Ozersk to Nizhnegorskoye, there was nothing to carry on "
     "it and nothing to carry it with. Timber and stone waited for a machine that would pass where a cart sank to "
     "its hubs."},
    {"Рождение Легенды (часть 2)", "Birth of the Legend (part 2)",
     "Первый КОВР собрали в мастерских у лесопилки: рама от тягача, мост от трактора и двигатель, снятый с катера. "
     "Он прошёл до Камня за один день, и в Озёрске его встречали всей улицей.",
     "The first KOVR was put together in the workshops by the sawmill: a tractor unit's frame, a farm tractor's axle "
     "and an engine taken off a launch. It reached Stone in a single day, and the whole street of Ozersk came out "
     "to meet it."},
    {"Рождение Легенды (часть 3)", "Birth of the Legend (part 3)",
     "За ним пошли заказы: карьер просил возить щебень в порт, нефтепромысел на севере ждал трубы. Дорогу к морю "
     "расширили под грузовик, и у поворотов поставили первые каменные столбики.",
     "Orders followed it: the quarry wanted gravel hauled to the port, the oilfield in the north waited for pipes. "
     "The road to the sea was widened for the truck, and the first stone posts went up at its bends."},
    {"Рождение Легенды (часть 4)", "Birth of the Legend (part 4)",
     "Южный город вырос у развилки, где КОВРы меняли водителей. Там, где стояла одна заправка, скоро появились "
     "гостиница, рынок и мастерская, а за ними школа.",
     "South City grew up at the fork where the KOVRs changed drivers. Where a single fuel pump had stood there soon "
     "were an inn, a market and a workshop, and after them a school."},
    {"Кабина (часть 1)", "The cabin (part 1)",
     "Первая кабина была деревянной, обшитой жестью, и зимой в ней замерзала вода в чайнике. Водители с "
     "Медвежьей горы утепляли её войлоком и ставили печку на дровах.",
     "The first cab was wooden, clad in tin, and in winter the water froze in the kettle. Drivers from Bear "
     "Mountain lined it with felt and fitted a wood-burning stove."},
    {"Кабина (часть 2)", "The cabin (part 2)",
     "Стальную кабину на три места начали делать, когда открыли дорогу через Поляну к броду у Заречного. В ней "
     "впервые появились печка от двигателя и широкое лобовое стекло.",
     "A steel cab for three was first made when the road through Polyana to the ford at Zarechnoye opened. It had "
     "the first heater fed from the engine and a wide windscreen."},
    {"Кабина (часть 3)", "The cabin (part 3)",
     "Спальное место за сиденьями придумали шофёры дальнего рейса к северному промыслу: путь туда и обратно занимал "
     "двое суток, а гостиниц вдоль дороги не было.",
     "The sleeping berth behind the seats was the idea of the drivers on the long run to the northern oilfield: "
     "the trip there and back took two days, and there were no inns along that road."},
    {"Кузов", "Body",
     "Борта у кузова откидываются на три стороны, чтобы разгружаться у причала, на лесосеке и на узкой улице "
     "Озёрска. Для цистерны и низкой платформы раму удлинили на полметра.",
     "The body's sides drop on three sides, so it can be unloaded at a quay, in a felling and in a narrow street of "
     "Ozersk. For the tanker and the low-loader the frame was lengthened by half a metre."},
    {"Двигатель (часть 1)", "The engine (part 1)",
     "Двигатель с катера оказался слишком слабым для подъёма к карьеру. Механики Нижнегорского поставили дизель "
     "с большим объёмом и низкими оборотами, который тянул в гору с полным кузовом.",
     "The launch's engine proved too weak for the climb to the quarry. The mechanics of Nizhnegorskoye fitted a "
     "large, slow-turning diesel that pulled uphill with a full body."},
    {"Двигатель (часть 2)", "The engine (part 2)",
     "Зимой дизель заводили горячей водой и паяльной лампой. Поэтому на старых стоянках вдоль трассы до сих пор "
     "видны кирпичные будки, где грели воду для радиаторов.",
     "In winter the diesel was started with hot water and a blowlamp. That is why the old stops along the highway "
     "still show the brick huts where water was heated for the radiators."},
    {"Двигатель (часть 3)", "The engine (part 3)",
     "Поздние моторы получили турбину и пусковой подогреватель. С ними КОВР без остановки проходит путь от порта до "
     "военной базы и не перегревается на длинном подъёме у Медвежьей горы.",
     "Later engines got a turbocharger and a starting pre-heater. With them the KOVR runs from the port to the "
     "military base without a stop and does not overheat on the long climb by Bear Mountain."},
    {"Основные Технические Характеристики", "Main Technical Characteristics",
     "Полная масса до шестнадцати тонн, бак на сто семьдесят пять литров, по желанию второй бак. Колёсная формула "
     "позволяет ездить по грунту между лесопилками, а просвет проходит брод у Заречного.",
     "Gross mass up to sixteen tonnes, a tank of one hundred and seventy-five litres, a second tank on request. The "
     "drive lets it run on the dirt tracks between the sawmills, and its clearance takes the ford at Zarechnoye."},
    {"Модификации (часть 1)", "Modifications (part 1)",
     "Для порта сделали седельный тягач, для карьера самосвал с усиленным кузовом. Лесовоз со стойками возил "
     "брёвна с южной лесопилки к железной дороге.",
     "The port got a tractor unit, the quarry a tipper with a reinforced body. A timber carrier with stakes hauled "
     "logs from the southern sawmill to the railway."},
    {"Модификации (часть 2)", "Modifications (part 2)",
     "На северном острове, куда ходит паром, ездят КОВРы с цепями и отвалом. Они чистят дорогу от порта до "
     "Ноябрьска и возят топливо на метеостанцию.",
     "On the northern island the ferry serves, KOVRs with chains and a plough are at work. They clear the road from "
     "the port to Noyabrsk and carry fuel to the weather station."},
    {"Спрос на грузовик в наши дни (часть 1)", "Demand for a truck today (part 1)",
     "Асфальт давно дошёл до Южного города, но до карьера, промысла и лесосек он так и не добрался. Там КОВР "
     "по-прежнему нужнее любой новой машины.",
     "Asphalt reached South City long ago, but it never got to the quarry, the oilfield or the fellings. There the "
     "KOVR is still wanted more than any new machine."},
    {"Спрос на грузовик в наши дни (часть 2)", "Demand for a truck today (part 2)",
     "Запчасти к нему делают в каждой мастерской округи, а чинят его с ключом и молотком. Поэтому старые машины "
     "переходят от отца к сыну вместе с маршрутом.",
     "Its spare parts are made in every workshop of the district, and it is mended with a spanner and a hammer. So "
     "the old trucks pass from father to son together with the route."},
    {"Спрос на грузовик в наши дни (часть 3)", "Demand for a truck today (part 3)",
     "Каждый рейс по этим дорогам продолжает их историю: груз в порт, доски в Озёрск, трубы на север. Пока по ним "
     "ездят, у долины есть своя легенда.",
     "Every run on these roads carries their story on: a load for the port, boards for Ozersk, pipes for the north. "
     "As long as they are driven, the valley keeps its legend."},
}};

// Beside the middle of a road, at a fraction of its length, off to one side; pages and pieces share the roads.
constexpr std::array<RoadsideSpot, kHistoryPages> kPageSpots{{
    {"HOME", "OZERSK", 0.5f, 1},
    {"HOME", "STONE", 0.5f, 1},
    {"HOME", "MILITARY_BASE", 0.5f, 1},
    {"OZERSK", "SOUTH_CITY", 0.5f, 1},
    {"OZERSK", "EAST_SAWMILL", 0.5f, 1},
    {"EAST_SAWMILL", "NIZHNEGORSKOYE", 0.5f, 1},
    {"EAST_SAWMILL", "NORTH_OILFIELD", 0.5f, 1},
    {"NIZHNEGORSKOYE", "SOUTH_SAWMILL", 0.5f, 1},
    {"NIZHNEGORSKOYE", "STONE", 0.5f, 1},
    {"STONE", "SOUTH_SAWMILL", 0.5f, 1},
    {"STONE", "FOREST_GROVE", 0.5f, 1},
    {"STONE", "POLYANA", 0.5f, 1},
    {"FOREST_GROVE", "BEAR_MOUNTAIN", 0.5f, 1},
    {"BEAR_MOUNTAIN", "MILITARY_BASE", 0.5f, 1},
    {"SOUTH_CITY", "QUARRY", 0.5f, 1},
    {"QUARRY", "SEA_PORT", 0.5f, 1},
    {"SEA_PORT", "NORTH_OILFIELD", 0.5f, 1},
}};

// Row n is the place of piece n, so moving a row renumbers pieces. Sixteen pieces lie at a quarter
// of a road and eight more at three quarters, while pages lie at the half, so a page and a piece
// on the same road stay apart along it even where they share a side, as on SOUTH_CITY to QUARRY. A
// std::array takes fewer rows than its size without a compile error and leaves the rest
// value-initialised, so a larger piece count needs new rows here.
constexpr std::array<RoadsideSpot, kPuzzleBoardPieces> kPieceSpots{{
    {"HOME", "STONE", 0.25f, -1},
    {"HOME", "MILITARY_BASE", 0.25f, -1},
    {"OZERSK", "SOUTH_CITY", 0.25f, -1},
    {"OZERSK", "EAST_SAWMILL", 0.25f, -1},
    {"EAST_SAWMILL", "NIZHNEGORSKOYE", 0.25f, -1},
    {"EAST_SAWMILL", "NORTH_OILFIELD", 0.25f, -1},
    {"NIZHNEGORSKOYE", "SOUTH_SAWMILL", 0.25f, -1},
    {"NIZHNEGORSKOYE", "STONE", 0.25f, -1},
    {"STONE", "SOUTH_SAWMILL", 0.25f, -1},
    {"STONE", "FOREST_GROVE", 0.25f, -1},
    {"STONE", "POLYANA", 0.25f, -1},
    {"FOREST_GROVE", "BEAR_MOUNTAIN", 0.25f, -1},
    {"BEAR_MOUNTAIN", "MILITARY_BASE", 0.25f, -1},
    {"SOUTH_CITY", "QUARRY", 0.25f, 1},
    {"QUARRY", "SEA_PORT", 0.25f, -1},
    {"SEA_PORT", "NORTH_OILFIELD", 0.25f, -1},
    {"HOME", "STONE", 0.75f, -1},
    {"HOME", "MILITARY_BASE", 0.75f, -1},
    {"EAST_SAWMILL", "NORTH_OILFIELD", 0.75f, -1},
    {"STONE", "FOREST_GROVE", 0.75f, -1},
    {"FOREST_GROVE", "BEAR_MOUNTAIN", 0.75f, -1},
    {"BEAR_MOUNTAIN", "MILITARY_BASE", 0.75f, -1},
    {"SOUTH_CITY", "QUARRY", 0.75f, -1},
    {"SEA_PORT", "NORTH_OILFIELD", 0.75f, -1},
}};

// Sprite names given to both readers; the first is also the picture their nodes are built with.
// There are ten names for seventeen pages, so a picture's index cannot stand for a page number.
constexpr std::array<std::string_view, 10> kPhotos{
    "history_photo_0", "history_photo_1", "history_photo_2", "history_photo_3", "history_photo_4",
    "history_photo_5", "history_photo_6", "history_photo_7", "history_photo_8", "history_photo_9",
};

// Direction counts in the match: a spot naming STONE to HOME does not find a road listed as HOME
// to STONE. The spot's side depends on the same direction, so swapping the ends of a road in the
// road table means changing both here. The result points into the road table and is null when no
// row matches.
const Road* find_road(std::string_view from, std::string_view to) {
  for (const Road& r : roads())
    if (from == r.from && to == r.to) return &r;
  return nullptr;
}

// A trigger box standing on the ground at a spot.
engine::GameObject* lay_on_ground(std::string name, engine::GameObject* parent, const RoadsideSpot& spot) {
  // The position is worked out before the object is created, so a spot that fails leaves no empty
  // object in the scene.
  const engine::Vec3 at = roadside_position(spot);
  // A failed lookup sets all three coordinates to NaN, so x alone is enough to test. NaN is
  // unequal even to itself, which is why this is not a plain comparison.
  if (std::isnan(at.x)) {
    engine::scene_data_error("no road from " + std::string(spot.from) + " to " + std::string(spot.to));
    return nullptr;
  }
  auto& o = engine::create_object(std::move(name), parent);
  o.transform().set_position(at);
  // The box is 4 m wide and long and 8 m high with its centre 2 m up, so it reaches from 2 m below
  // the spot to 6 m above it and still meets the truck on sloping ground. As a trigger it reports
  // the overlap and does not block the way.
  o.add_component<engine::BoxCollider>(engine::Vec3{kPickupSize, 8, kPickupSize}, engine::Vec3{0, 2, 0})
      .set_trigger(true);
  return &o;
}

// The reader's widgets under `root`; its own image is the slideshow's background.
constexpr auto kWorldReaderNodes = std::to_array<SceneNode>({
    {.path = "/HISTORY_BOOK_UI", .kind = Canvas, .active = false},
    {.path = "/HISTORY_BOOK_UI/READER", .kind = Image, .text = "history_photo_0"},
    {.path = "/HISTORY_BOOK_UI/READER/HEADER", .kind = Text},
    {.path = "/HISTORY_BOOK_UI/READER/MAIN_TEXT", .kind = Text},
    {.path = "/HISTORY_BOOK_UI/READER/FRAGMENT", .kind = Text, .text = "FRAGMENT 1 / 17"},
    {.path = "/HISTORY_BOOK_UI/READER/EMPTY", .kind = Image, .active = false, .text = "page_not_found"},
    {.path = "/HISTORY_BOOK_UI/READER/NEXT", .kind = Button},
    {.path = "/HISTORY_BOOK_UI/READER/PREVIOS", .kind = Button},
    {.path = "/HISTORY_BOOK_UI/READER/CLOSE", .kind = Button},
    {.path = "/HISTORY_PAGES"},
    {.path = "/HISTORY_PAGES/OPEN_BOOK", .kind = Audio, .text = "open_book", .clip_length = 0.8f},
    {.path = "/HISTORY_PAGES/CLICK", .kind = Audio, .text = "click", .clip_length = 0.1f},
    {.path = "/HISTORY_PAGES/CLOSE_BOOK", .kind = Audio, .text = "close_book", .clip_length = 0.6f},
    {.path = "/PUZZLE_PIECES"},
});

// The child names match those of the in-world reader, because make_reader appends the same
// suffixes to either root. There is no CLOSE button and no sound here: the menu reader borrows its
// sounds from /MENU_SOUNDS. The board node is the parent for the pieces made in
// build_history_in_menu.
constexpr auto kMenuReaderNodes = std::to_array<SceneNode>({
    {.path = "/MENU_UI/HISTORY_UI/READER", .kind = Image, .text = "history_photo_0"},
    {.path = "/MENU_UI/HISTORY_UI/READER/HEADER", .kind = Text},
    {.path = "/MENU_UI/HISTORY_UI/READER/MAIN_TEXT", .kind = Text},
    {.path = "/MENU_UI/HISTORY_UI/READER/FRAGMENT", .kind = Text, .text = "FRAGMENT 1 / 17"},
    {.path = "/MENU_UI/HISTORY_UI/READER/EMPTY", .kind = Image, .active = false, .text = "page_not_found"},
    {.path = "/MENU_UI/HISTORY_UI/READER/NEXT", .kind = Button},
    {.path = "/MENU_UI/HISTORY_UI/READER/PREVIOS", .kind = Button},
    {.path = "/MENU_WORLD/PUZZLE_BOARD"},
});

// Paths here are relative to a reader's root, unlike the full path used for CLOSE, which only the
// in-world reader has. The spelling must agree with both node tables.
constexpr auto kLeafing = std::to_array<ButtonBinding<PHOTO_COLLAGE>>({
    {"NEXT", &PHOTO_COLLAGE::NEXT},
    {"PREVIOS", &PHOTO_COLLAGE::PREVIOS},
});

// Sets up what the two readers have in common: the mode, the pictures, the text nodes and the
// leafing buttons. The object at `at` must already exist, which both callers check first. The
// sounds are left to the caller because they live under different nodes in the two scenes.
PHOTO_COLLAGE& make_reader(std::string_view at, bool menu) {
  auto& r = object_at(at)->add_component<PHOTO_COLLAGE>();
  r.MENU = menu;
  r.IMG = kPhotos;
  const std::string base(at);
  r.HEADER = node(base + "/HEADER");
  r.MAIN_TEXT = node(base + "/MAIN_TEXT");
  r.FRAGMENT = node(base + "/FRAGMENT");
  r.EMPTY = node(base + "/EMPTY");
  for (const auto& b : kLeafing) {
    const std::string path = base + "/" + std::string(b.path);
    // The table holds paths relative to the reader, so the full one is joined here and bound as a
    // table of one row. For the in-world reader the first becomes /HISTORY_BOOK_UI/READER/NEXT.
    // The joined string is local and stays alive through the bind_buttons call.
    const ButtonBinding<PHOTO_COLLAGE> one[] = {{path, b.handler}};
    bind_buttons(r, std::span<const ButtonBinding<PHOTO_COLLAGE>>(one));
  }
  return r;
}

// The nodes come first because everything after them is looked up by path. The reader's links to
// the truck and the driving HUD are not made here but in wire_history_in_world.
void build_history_in_world() {
  build_nodes(kWorldReaderNodes);
  // Leaving here skips the pages and pieces as well, so no page is laid in the world without a
  // reader to open.
  if (!object_at("/HISTORY_BOOK_UI/READER")) return;
  PHOTO_COLLAGE& reader = make_reader("/HISTORY_BOOK_UI/READER", false);
  reader.CLICK = node("/HISTORY_PAGES/CLICK");
  reader.CLOSE_BOOK_ = node("/HISTORY_PAGES/CLOSE_BOOK");

  engine::GameObject* pages = object_at("/HISTORY_PAGES");
  for (int n = 0; n < kHistoryPages; ++n) {
    engine::GameObject* o = lay_on_ground("PAGE_" + std::to_string(n), pages, kPageSpots[static_cast<std::size_t>(n)]);
    // lay_on_ground has already reported the bad spot. The others keep their numbers, because ID_
    // comes from the row index and not from a count of the objects made.
    if (!o) continue;
    auto& page = o->add_component<BOOK>();
    page.ID_ = n;
    // The page gets the whole canvas, which starts inactive, and not the READER node inside it.
    // The CLOSE button hides this same canvas.
    page.UI_ = node("/HISTORY_BOOK_UI");
    page.OPEN_ = node("/HISTORY_PAGES/OPEN_BOOK");
  }
  engine::GameObject* pieces = object_at("/PUZZLE_PIECES");
  for (int n = 0; n < kPuzzleBoardPieces; ++n) {
    engine::GameObject* o =
        lay_on_ground("PIECE_" + std::to_string(n), pieces, kPieceSpots[static_cast<std::size_t>(n)]);
    // The ID is the row in kPieceSpots. The menu board numbers its pieces over the same range, so
    // the two ends agree on which piece is which.
    if (o) o->add_component<PUZLLE_PART>().ID = n;
  }
}

// The driving screen the in-world reader holds and gives back.
void wire_history_in_world() {
  // Null when build_history_in_world stopped early; there is then nothing to connect.
  auto* reader = component_at<PHOTO_COLLAGE>("/HISTORY_BOOK_UI/READER");
  if (!reader) return;
  // These nodes belong to the truck and its driving screen and are not in the tables above, so
  // they are fetched in this step and not while the reader is being built.
  reader->ENGINE_ = node("/UI/CANVAS/ENGINE_RUN");
  reader->PLAYER_ = node("/KOVR_MAIN");
  reader->BRAKE_BUTTON = node("/UI/CANVAS/GAME_UI/UI_PLAYER/Brake_button");
  reader->UI_CANVAS = node("/UI/CANVAS/GAME_UI/UI_PLAYER");
  const ButtonBinding<PHOTO_COLLAGE> close[] = {{"/HISTORY_BOOK_UI/READER/CLOSE", &PHOTO_COLLAGE::CLOSE_BOOK}};
  // CLOSE_BOOK is attached ahead of the function below that hides the canvas. Keep this order: the
  // reader sits inside that canvas and has to give the driving screen back before it disappears.
  bind_buttons(*reader, std::span<const ButtonBinding<PHOTO_COLLAGE>>(close));
  // Then the reader goes; the engine is off, so the driving HUD comes back with the ignition, as after a stop.
  if (auto* button = component_at<engine::Button>("/HISTORY_BOOK_UI/READER/CLOSE"))
    button->on_click([panel = node("/HISTORY_BOOK_UI")] { show(panel, false); });
}

// The menu's counterpart of build_history_in_world. It needs no second wiring step, since this
// reader has no truck to hold and no CLOSE button of its own.
void build_history_in_menu() {
  build_nodes(kMenuReaderNodes);
  // Without the reader's node the board below stays empty too.
  if (!object_at("/MENU_UI/HISTORY_UI/READER")) return;
  PHOTO_COLLAGE& reader = make_reader("/MENU_UI/HISTORY_UI/READER", true);
  reader.CLICK = node("/MENU_SOUNDS/CLICK");
  reader.CLOSE_BOOK_ = node("/MENU_SOUNDS/CLOSE_BOOK");
  engine::GameObject* board = object_at("/MENU_WORLD/PUZZLE_BOARD");
  for (int n = 0; n < kPuzzleBoardPieces; ++n) {
    auto& o = engine::create_object("PAZL_PART_" + std::to_string(n), board);
    // Name, sprite and ID all use the same number: the third piece is PAZL_PART_2, shows
    // puzzle_piece_2 and has ID 2.
    o.add_component<engine::Image>().sprite = "puzzle_piece_" + std::to_string(n);
    o.add_component<PAZL_PART>().ID = n;
  }
}

// The constant exists for the side effect of its initialiser, which registers the builders during
// static initialisation. Building and wiring are two entries for the CARRER scene because wiring
// looks the reader up and would find nothing if it ran first.
[[maybe_unused]] const bool registered = [] {
  engine::add_scene_contributor("CARRER", scene_order::kServices + 9, build_history_in_world);
  engine::add_scene_contributor("CARRER", scene_order::kWiring, wire_history_in_world);
  engine::add_scene_contributor("MENU", scene_order::kServices + 9, build_history_in_menu);
  return true;
}();

}  // namespace

// These spans view constant arrays with static storage, so they stay valid for the whole run and
// cost nothing to copy.
std::span<const HistoryPage> history_pages() { return kPages; }
std::span<const RoadsideSpot> history_page_spots() { return kPageSpots; }
std::span<const RoadsideSpot> puzzle_piece_spots() { return kPieceSpots; }

// Walks the road as a chain of straight segments until the wanted share of its length is used up,
// then steps sideways from the centre line and takes the height of the ground there.
engine::Vec3 roadside_position(const RoadsideSpot& spot) {
  const Road* road = find_road(spot.from, spot.to);
  // Both ends must also be known places. A miss in either lookup gives NaN, just as an unknown
  // road does.
  const RoadPlace* a = road ? road_place(road->from) : nullptr;
  const RoadPlace* b = road ? road_place(road->to) : nullptr;
  if (!a || !b) return {NAN, NAN, NAN};
  // Start, bends, end: even a road without bends has two points, so the loop below has at least
  // one segment to work on.
  std::vector<RoadPoint> line{{a->x, a->z}};
  line.insert(line.end(), road->bends.begin(), road->bends.end());
  line.push_back({b->x, b->z});
  // The distance still to go from the start. With segments of 100, 60 and 40 m, a length of 200 m
  // and a fraction of 0.75 this begins at 150; the first segment takes 100, and the point lies 50
  // m into the second, where f is 50 / 60.
  float left = road_length(*road) * spot.along;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float dx = line[i].x - line[i - 1].x, dz = line[i].z - line[i - 1].z;
    const float len = std::hypot(dx, dz);
    // The last segment is not skipped even if rounding leaves slightly more distance than it has,
    // say 40.001 m on 40 m. The clamp on f then puts the point at the road's end.
    if (left > len && i + 1 < line.size()) {
      left -= len;
      continue;
    }
    // Two equal points in a row make a segment of zero length. The tests on len avoid dividing by
    // zero; the heading is then zero as well, so the point falls on the centre line with no
    // sideways step.
    const float f = len > 0 ? std::min(left / len, 1.0f) : 0;
    // Off the centre line across the road's heading: clear of both lanes and their verges.
    const float ux = len > 0 ? dx / len : 0, uz = len > 0 ? dz / len : 0;
    // The unit heading (ux, uz) turned a quarter gives (-uz, ux), which is scaled by 16 m and by
    // the side. On a road running along +z the heading is (0, 1), so side 1 moves the point 16 m
    // towards -x and side -1 the same distance towards +x.
    const float x = line[i - 1].x + dx * f - uz * kRoadsideOffset * static_cast<float>(spot.side);
    const float z = line[i - 1].z + dz * f + ux * kRoadsideOffset * static_cast<float>(spot.side);
    const TerrainLayout& L = kCarrerTerrain;
    // The height is sampled at the shifted point, not on the road, so the pickup rests on the
    // ground beside it. The terrain is read in its own coordinates, hence the subtracted origin,
    // and base_y brings the result back to world height.
    return {x, L.base_y + carrer_terrain_data().height_at_local(x - L.origin_x, z - L.origin_z), z};
  }
  // The last segment returns from inside the loop, so this only satisfies the need for a return
  // value on every path.
  return {NAN, NAN, NAN};
}

}  // namespace kovr
