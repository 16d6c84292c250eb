// The cargo places, distances and catalogue, drawn as the offer cards draw them, with scripted random results.
#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <set>
#include <string>

#include "cargo_career/cargo_catalogue.h"
#include "cargo_career/cargo_places.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "truck_world/road_network.h"

namespace kovr::cargo {
namespace {

// Scripts the random results behind the cargo draws and compares what comes back with known
// distances, texts and prices. A test queues numbers, calls a draw such as draw_destination or
// roll_offer, and reads the Destination or Offer it returns. The queue is a flat list, so its
// order has to match the order in which the code draws; one draw more or fewer shifts the rest.
// The engine is shared state and is reset before and after a test.
class CargoTables : public ::testing::Test {
 protected:
  void SetUp() override { engine::reset_engine(); }
  void TearDown() override { engine::reset_engine(); }
  // Draws take the numbers from the front as they are, so a queued -2 arrives as -2. Numbers that
  // no draw took stay behind, which is why loops with removed cards clear the queue.
  static void queue(std::initializer_list<int> results) {
    for (int r : results) engine::random_queue_int(r);
  }
};

constexpr bool kRu = true, kEn = false;

struct Km {
  int from, to, km;
};

// The table is not symmetric: 1 to 9 is 7 km, while 9 to 1 is 21. Mirroring one half or swapping
// the arguments would break these pairs.
TEST_F(CargoTables, DistancesFollowTheTableInItsOwnDirection) {
  for (const Km& c : {Km{1, 9, 7}, Km{9, 1, 21}, Km{4, 11, 4}, Km{10, 12, 4}, Km{5, 7, 34}, Km{3, 1, 9}, Km{1, 3, 8},
                      Km{2, 5, 25}, Km{6, 1, 6}, Km{10, 5, 11}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    EXPECT_EQ(summer_km(c.from, c.to), c.km);
  }
  // No entry from a place to itself, from a place without a base, or to the snow base.
  for (const Km& c : {Km{5, 5, 0}, Km{7, 1, 0}, Km{1, 99, 0}, Km{99, 1, 0}, Km{1, 0, 0}}) EXPECT_FALSE(summer_km(c.from, c.to));
  for (int origin : {1, 2, 3, 4, 5, 6, 9, 10})
    for (int to = 1; to <= 12; ++to)
      if (to != origin) {
        // A missing entry becomes 0 and fails the bound of 4, so this also proves that a base's
        // row has no gap besides the base itself.
        EXPECT_GE(summer_km(origin, to).value_or(0), 4) << origin << " to " << to;
      }
}

struct HoursCase {
  int origin, drawn, km;
};

// The hours are the larger of km plus the drawn offset and road_hours. From 4 to 11 is 4 km: an
// offset of -2 gives 2, which the road's minimum raises to 4, while +2 gives 6 and stands.
TEST_F(CargoTables, HoursAreTheKmAndTwoEitherWayButNeverFewerThanTheRoadTakes) {
  // The oilfield's road to the South sawmill runs far longer than its 4 km: 4 hours at the least.
  EXPECT_EQ(road_hours(4, 11, false), 4);
  for (const HoursCase& c : {HoursCase{4, 11, 4}, HoursCase{10, 12, 4}, HoursCase{5, 7, 34}}) {
    for (int extra : {-2, 2}) {
      queue({c.drawn, extra});
      const Destination d = draw_destination(c.origin, 1, false, kRu);
      EXPECT_FALSE(d.removed);
      EXPECT_EQ(d.km, c.km);
      EXPECT_EQ(d.hours, std::max(c.km + extra, road_hours(c.origin, c.drawn, false))) << c.origin << " to " << c.drawn;
    }
  }
}

// Whatever the draw, a job driven at 50 km/h over the road from the bay to the spot is in time.
TEST_F(CargoTables, EveryJobCanBeDeliveredInTimeAt50) {
  // Turns the hours into seconds and multiplies by 50 / 3.6, about 13.9 metres per second, to get
  // the distance the contract leaves room for. The spot is dereferenced at once, so it must not be
  // null.
  auto in_time = [](const char* from, const RoadPlace* to, int hours) {
    const float metres = road_route_length(from, to->name);
    return static_cast<float>(hours) * kContractHourSeconds * (50.0f / 3.6f) >= metres;
  };
  for (int origin : cargo_base_codes()) {
    if (origin == kSnowBase) continue;
    for (int to = 1; to <= 12; ++to) {
      if (!summer_km(origin, to)) continue;
      // The lowest offset gives the tightest contract, so passing with -2 covers the larger
      // offsets as well.
      queue({to, -2});
      const Destination d = draw_destination(origin, 1, false, kRu);
      EXPECT_TRUE(in_time(bay_spot(origin)->name, delivery_spot(to), d.hours)) << origin << " to " << to;
    }
  }
  for (int index = 0; index < 6; ++index) {
    // On the snow map three numbers are taken: a first one that has no say in the place, then the
    // place index from 0 to 5, then the hours offset.
    queue({1, index, -2});
    const Destination d = draw_destination(kSnowBase, 1, true, kRu);
    EXPECT_TRUE(in_time(bay_spot(kSnowBase)->name, snow_delivery_spot(index), d.hours)) << "snow " << index;
  }
}

TEST_F(CargoTables, ADrawOfTheBaseItselfRemovesTheCard) {
  for (int base : {1, 2, 3, 4, 5, 6, 9, 10}) {
    queue({base, 0});
    const Destination d = draw_destination(base, 1, false, kEn);
    EXPECT_TRUE(d.removed) << base;
    EXPECT_EQ(d.text, "");
    EXPECT_EQ(d.km, 0);
    // A removed card need not use up the hours number, and a leftover 0 would be read as the next
    // base's place.
    engine::random_clear_queue();
  }
}

// The place comes from the second number. The first is queued as index + 1, so code that took the
// place from the wrong draw would return another code and fail.
TEST_F(CargoTables, TheSnowMapDrawsItsOwnPlacesFromTheSnowBaseAndNeverRemoves) {
  struct Snow {
    int index, category, km;
    const char* ru;
    const char* en;
  };
  const Snow cases[] = {
      {0, 1, 12, "с. Приморское", "Seaside village"},
      {1, 5, 14, "Морской порт", "Seaport"},
      {2, 1, 11, "с. Северное", "Northern village"},
      {2, 10, 10, "с. Северное", "Northern village"},
      {3, 4, 9, "Месторождение \"Русское\"", "OilField \" Russian\""},
      {4, 9, 11, "Метеостанция", "Weather station"},
      {5, 2, 8, "Фабрика", "Factory"},
  };
  for (const Snow& c : cases) {
    for (bool ru : {kRu, kEn}) {
      SCOPED_TRACE(std::string(c.en) + " category " + std::to_string(c.category));
      queue({c.index + 1, c.index, -2});
      const Destination d = draw_destination(kSnowBase, c.category, true, ru);
      EXPECT_FALSE(d.removed);
      EXPECT_EQ(d.code, c.index);
      EXPECT_EQ(d.text, ru ? c.ru : c.en);
      EXPECT_EQ(d.km, c.km);
      EXPECT_EQ(d.hours, c.km - 2);
      EXPECT_GE(d.hours, 6);
    }
  }
  // Whatever the first draw gives, no card goes.
  for (int drawn = 1; drawn <= 12; ++drawn) {
    queue({drawn, 3, 0});
    EXPECT_FALSE(draw_destination(kSnowBase, 1, true, kRu).removed) << drawn;
  }
}

TEST_F(CargoTables, AMafiaSpotNeverOffersItsOwnPlace) {
  for (int drawn = 1; drawn <= 12; ++drawn) {
    for (bool ru : {kRu, kEn}) {
      queue({drawn, 0});
      const Destination d = draw_mafia_destination(3, false, ru);
      EXPECT_EQ(d.removed, drawn == 3) << drawn;
      EXPECT_NE(d.text, "г. Озерск");
      EXPECT_NE(d.text, "Ozersk city");
      if (!d.removed) {
        EXPECT_EQ(d.km, *summer_km(3, drawn)) << drawn;
      }
      engine::random_clear_queue();
    }
  }
  EXPECT_TRUE(engine::log_contains("dist3"));
}

// Two numbers are enough here, unlike draw_destination on the snow map: 5 is the place index at
// once and 1 is the offset, so 8 km become 9 hours.
TEST_F(CargoTables, AMafiaSpotMetOnTheSnowMapOffersSnowPlaces) {
  queue({5, 1});
  const Destination d = draw_mafia_destination(3, true, kEn);
  EXPECT_FALSE(d.removed);
  EXPECT_EQ(d.text, "Factory");
  EXPECT_EQ(d.km, 8);
  EXPECT_EQ(d.hours, 9);
}

// The texts the cards write and the places find again, byte for byte.
TEST_F(CargoTables, PlaceNamesAreSpelledAsKeys) {
  struct Name {
    int code;
    const char* ru;
    const char* en;
  };
  const Name destinations[] = {
      {1, "с.Нижнегорское", "v. Nizhnegorskoye"},
      {2, "г. Южный", "South city"},
      {3, "г. Озерск", "Ozersk city"},
      {4, "Месторождение \"Северное\"", "North oilfield"},
      {5, "Морской порт", "Sea port"},
      {6, "Медвежья гора", "Bear mountain"},
      {7, "Военная база \"Заря\"", "Military base"},
      {8, "д. Лесная роща", "v. Forest grove"},
      {9, "Карьер \"Дружба\"", "Career"},
      {10, "с. Каменное", "v. Stone"},
      {11, "Леспромхоз \"Южный\"", "South Sawmill"},
      {12, "Леспромхоз \"Восточный\"", "East Sawmill"},
  };
  for (const Name& n : destinations) {
    // The origin must differ from the place under test, or the card would be removed and lose its
    // text. Base 2 serves except for place 2 itself, which is reached from base 1.
    const int origin = n.code == 2 ? 1 : 2;
    for (bool ru : {kRu, kEn}) {
      queue({n.code, 0});
      EXPECT_EQ(draw_destination(origin, 1, false, ru).text, ru ? n.ru : n.en) << n.code;
    }
  }
  // Origins have their own spellings: place 4 carries quotation marks as a Russian destination but
  // none here, so one list cannot stand in for the other.
  const Name origins[] = {
      {1, "с.Нижнегорское", "v. Nizhnegorskoye"}, {4, "Месторождение Северное", "North oilfield"},
      {5, "Морской порт", "Sea port"},           {9, "Карьер \"Дружба\"", "Career"},
      {99, "г. Ноябрьск", "с. Noyabrsk"},
  };
  for (const Name& n : origins) {
    EXPECT_STREQ(origin_name(n.code, kRu), n.ru);
    EXPECT_STREQ(origin_name(n.code, kEn), n.en);
  }
  EXPECT_EQ(origin_name(7, kRu), nullptr);
}

// Each place stands at a place of the road network, on its own map.
TEST_F(CargoTables, EveryPlaceStandsOnItsMapsRoads) {
  std::set<std::string> used;
  // A failed ASSERT_NE leaves just this lambda, which therefore has to return nothing. The place
  // is skipped and the loops go on with the next one.
  auto on = [&](const char* road, WorldMap map) {
    const RoadPlace* p = road_place(road);
    ASSERT_NE(p, nullptr) << road;
    EXPECT_EQ(p->map, map) << road;
    EXPECT_LT(road_distance(map, p->x, p->z), kRoadWidth / 2) << road;
    used.insert(road);
  };
  for (const CargoPlace& p : summer_places()) on(p.road_place, WorldMap::Summer);
  for (const SnowDestination& s : snow_destinations()) on(s.road_place, WorldMap::Snow);
  on(cargo_base_road_place(kSnowBase), WorldMap::Snow);
  // The set folds repeats together, so 12 summer places, 6 snow places and the snow base reach 19
  // only if their road names differ.
  EXPECT_EQ(used.size(), 19u);  // no two places share a spot
  for (int code : cargo_base_codes())
    if (code != kSnowBase) {
      EXPECT_STREQ(cargo_base_road_place(code), summer_place(code)->road_place) << code;
    }
}

// ---- the catalogue ----

struct Roll {
  int category, origin;
  bool snow, russian;
};
Offer roll(const Roll& r) { return roll_offer(r.category, r.origin, r.snow, r.russian); }

// The kinds' names in both languages, in kind order.
TEST_F(CargoTables, KindNamesInBothLanguages) {
  const char* const expected[kCategories][2] = {
      {"Песок|Глина|Щебень|Керамзит|Гравий|Почва|Уголь|Гранит",
       "Sand|Clay|Breakstone|Expanded clay|Gravel|Ground|Coal|Granite"},
      {"Капуста|Хлеб|Яблоки|Тыква|Арбузы|Кукуруза|Молоко|Сыр",
       "Cabbage|Bread|Apple|Pumpkin|Watermelon|Corn|Milk|Cheese"},
      {"Опилки|Поддоны|Дрова|Деревья|Бревна|Доски|Контейнеры|Бревно",
       "Sawdust|Pallets|Firewood|Trees|Logs|Boards|Containers|Log"},
      {"Канистры|Бочки с маслом|Бочки с краской|Топл. Цистерна|Газ. баллоны|Нефтепродукты|Пропан|Хим. отходы",
       "Canisters|Oil barrels|Paint barrels|Fuel Tank|Gas cylinders|Oil products|Propane|Chemical waste"},
      {"Скамейки|Стулья|Столы|Двери|Сборная мебель|Шкафы|Диваны|Гарнитур",
       "Bench|Chairs|Tables|Doors|Combined furniture|Cabinets|Sofas|Headset"},
      {"Металлолом|Погрузчики|Погрузчик|Экскаватор|Трактор|Автомобиль|Комбайн|Спорткар",
       "Scrap metal|Loaders|Loader|Excavator|Tractor|Car|Combine harvester|Sport car"},
      {"Б/У Телевизоры|Кондиционеры|Радиодетали|Эл.оборудование|Комплектующие|Эл. Кабель|Турбина|Антенна FZ1200",
       "SECOND-HAND TVs|Conditioner|Radio components|Electro equipment|Accessories|Electro cable|Turbine|Антенна FZ1200"},
      {"Кролики|Курицы|Овцы|Козы|Коровы|Олени|Волки|Медведи",
       "Rabbits|Chicken|Sheeps|Goats|Cows|Reindeer|Wolves|Bears"},
      {"Бумага|Конусы|Кирпичи|Бочки|Камни|Дорожн. блок|Стройматериал|Шины",
       "Paper|Cone|Brick|Barrels|Stones|Road block|Building material|Tires"},
      {"Боеприпасы|Статуя|Пиротехника|Вакцина|Танк|Пром. бур",
       "Ammunition|Statue|Pyrotechnics|Vaccine|Tank|Prom. drill"},
      {"Документы|Алкоголь|Драг Металл|Деньги|Оружие|Драгоценности|Наркотики|Рад. Отходы",
       "Documentation|Alcohol|Drag Metal|Money|Guns|Jewelry|Drugs|Rad. Wastes"},
  };
  // Joining the names with bars checks order, spelling and count in one comparison. Categories
  // count from 1 and the array from 0, hence c - 1.
  for (int c = 1; c <= kCategories; ++c) {
    std::string ru, en;
    for (const CargoKind& k : category(c)->kinds) {
      ru += std::string(ru.empty() ? "" : "|") + kind_name(k, kRu);
      en += std::string(en.empty() ? "" : "|") + kind_name(k, kEn);
    }
    EXPECT_EQ(ru, expected[c - 1][0]) << c;
    EXPECT_EQ(en, expected[c - 1][1]) << c;
  }
  EXPECT_STREQ(category(11)->card_class, "ITEM_10");
}

// From base 1 to place 9 is 7 km, so the value is 700 + 3400 = 4100 with no random part. The fixed
// weight of 2 times the drawn 399 gives 798 kg.
TEST_F(CargoTables, PalletsAreWorthExactlyTheirKm) {
  // kind, express, destination, hours, then only the kilogram figure: no weight or value draw.
  for (int hours : {-2, 2}) {
    queue({1, 0, 9, hours, 399});
    const Offer o = roll({3, 1, false, kRu});
    EXPECT_EQ(o.weight, 2);
    EXPECT_EQ(o.value, 7 * 100 + 3400);
    EXPECT_EQ(o.mass_figure, 798);
    EXPECT_EQ(o.destination.hours, 7 + hours);
    EXPECT_EQ(mass_text(*o.row, o.mass_figure, kRu), "798 кг");
  }
}

// From 9 to 1 is 21 km, so the value is weight * 200 + 2100 + 5400 plus the last number. It runs
// from 7700 (4 tons, -600) to 9699 (8 tons, 599).
TEST_F(CargoTables, LogsStayWithinTheirValueRange) {
  for (int weight : {4, 8})
    for (int r : {-600, 599}) {
      queue({4, 0, 1, 0, weight, r});
      const Offer o = roll({3, 9, false, kEn});
      const int km = 21;
      EXPECT_EQ(o.destination.km, km);
      EXPECT_EQ(o.weight, weight);
      EXPECT_EQ(o.value, weight * 200 + km * 100 + 5400 + r);
      EXPECT_GE(o.value, weight * 200 + km * 100 + 4800);
      EXPECT_LE(o.value, weight * 200 + km * 100 + 5999);
      EXPECT_EQ(mass_text(*o.row, o.mass_figure, kEn), std::to_string(weight) + " tons");
      EXPECT_EQ(heavy_icon(*o.row, o.weight), weight >= 7);
    }
}

TEST_F(CargoTables, CabbageShowsKilogramsWhileTheWeightStaysInTonnes) {
  for (int per_tonne : {300, 499}) {
    // The order is kind, express, place, hours, weight, value, kilograms per tonne. With 2 tonnes,
    // 300 shows 600 kg and 499 shows 998 kg.
    queue({0, 0, 2, 0, 2, 0, per_tonne});
    const Offer o = roll({2, 1, false, kEn});
    EXPECT_EQ(o.weight, 2);
    EXPECT_EQ(o.mass_figure, 2 * per_tonne);
    EXPECT_EQ(mass_text(*o.row, o.mass_figure, kEn), std::to_string(2 * per_tonne) + " kg");
  }
}

struct Fixed {
  int category, kind, weight;
};

// The -5 is the tripwire: a draw made by draw_weight would swallow it, and the value would no
// longer match. For weight 8 over 10 km the value is -5 + 1600 + 1000 + base.
TEST_F(CargoTables, SingleWeightsDrawNothing) {
  for (const Fixed& f : {Fixed{3, 2, 1}, Fixed{2, 1, 1}, Fixed{7, 2, 1}, Fixed{6, 4, 1}, Fixed{6, 3, 8}, Fixed{6, 6, 10}}) {
    const CargoKind& k = *cargo_kind(f.category, f.kind);
    queue({-5});  // the value's random part is the next draw
    EXPECT_EQ(draw_weight(k), f.weight) << k.en;
    EXPECT_EQ(draw_value(k, f.weight, 10), -5 + f.weight * 200 + 1000 + k.base) << k.en;
  }
}

// The card's text does not follow from the number: category 4, kind 3 shows 50 % while its
// fragility is 10. Computing one from the other would break these cases.
TEST_F(CargoTables, CardsShowTheirFragilityTextWhileTheContractGetsTheNumber) {
  struct Shown {
    int category, kind, contract;
    const char* text;
  };
  for (const Shown& s : {Shown{4, 3, 10, "50 %"}, Shown{4, 6, 10, "60 %"}, Shown{4, 7, 10, "65 %"}, Shown{11, 1, 0, "85 %"},
                         Shown{1, 0, 2, "2 %"}, Shown{10, 1, 95, "95 %"}}) {
    const CargoKind& k = *cargo_kind(s.category, s.kind);
    EXPECT_EQ(k.fragility, s.contract) << k.en;
    EXPECT_EQ(fragility_text(k), s.text) << k.en;
  }
  EXPECT_EQ(fragility_text(chemical_waste_tanker()), "65 %");
}

// heavy_icon goes by the kind and contract_heavy by the category, and they differ both ways:
// propane at 8 has no icon but counts as heavy, while a log at 6 has the icon and does not count.
TEST_F(CargoTables, TheHeavyFlagFollowsTheWeightNotTheIcon) {
  const CargoKind& propane = *cargo_kind(4, 6);
  EXPECT_FALSE(heavy_icon(propane, 8));
  EXPECT_TRUE(contract_heavy(4, 8));
  const CargoKind& log = *cargo_kind(3, 7);
  EXPECT_TRUE(heavy_icon(log, 6));
  EXPECT_FALSE(contract_heavy(3, 6));
  EXPECT_FALSE(contract_heavy(11, 7));  // Rad. Wastes
  EXPECT_FALSE(contract_heavy(2, 8));
  EXPECT_TRUE(contract_heavy(1, 7));
  EXPECT_TRUE(heavy_icon(*cargo_kind(1, 0), 7));
  EXPECT_FALSE(heavy_icon(*cargo_kind(1, 0), 6));
}

// The number after the hours chooses the load: 2 gives the drums on body 1, 3 the tank on body 3.
// One kind thus has two rows, and code that has an offer must read its row instead of looking the
// kind up again.
TEST_F(CargoTables, ChemicalWasteRollsOneOfTwoLoads) {
  queue({7, 0, 2, 0, 2, 5, 0, 199});
  Offer drums = roll({4, 1, false, kEn});
  EXPECT_EQ(drums.row->body, 1);
  EXPECT_EQ(drums.weight, 5);
  EXPECT_EQ(drums.mass_figure, 995);
  EXPECT_FALSE(heavy_icon(*drums.row, drums.weight));
  queue({7, 0, 2, 0, 3, 6, 0});
  Offer tank = roll({4, 1, false, kEn});
  EXPECT_EQ(tank.row->body, 3);
  EXPECT_EQ(tank.weight, 6);
  EXPECT_TRUE(heavy_icon(*tank.row, tank.weight));
  EXPECT_FALSE(contract_heavy(4, tank.weight));
  EXPECT_EQ(mass_text(*tank.row, tank.mass_figure, kEn), "6 tons");
}

// The fixed seed makes the run repeatable, and 400 draws are ample to meet eight kinds. Counting
// the distinct values and checking the largest together catch both a kind that is left out and an
// index past the end.
TEST_F(CargoTables, KindDrawsCoverTheirCategory) {
  engine::random_seed(7);
  for (int c = 1; c <= kCategories; ++c) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(draw_kind(c));
    const int kinds = c == 10 ? 6 : 8;
    EXPECT_EQ(static_cast<int>(seen.size()), kinds) << c;
    EXPECT_EQ(*seen.rbegin(), kinds - 1) << c;
  }
}

// No place number is queued; the hours offset follows the express number directly. For the car, 16
// km + 1 give 17 hours, and the value is 200 + 1600 + 11000 = 12800.
TEST_F(CargoTables, FixedDestinationsTakeTheirPlaceWithoutADraw) {
  // The Sport car writes the Russian port in both languages.
  queue({7, 0, 1, 0});
  Offer car = roll({6, 1, false, kEn});
  EXPECT_FALSE(car.destination.removed);
  EXPECT_EQ(car.destination.text, "Морской порт");
  EXPECT_EQ(car.destination.km, 16);
  EXPECT_EQ(car.destination.hours, 17);
  EXPECT_EQ(car.weight, 1);
  EXPECT_EQ(car.value, 0 + 200 + 1600 + 11000);
  // The Ammunition follows the language.
  queue({0, 0, -2, 0, 700});
  Offer ammo = roll({10, 5, false, kEn});
  EXPECT_EQ(ammo.destination.text, "Military base");
  EXPECT_EQ(ammo.destination.km, 34);
  EXPECT_EQ(ammo.destination.hours, 32);
  EXPECT_EQ(ammo.mass_figure, 702);
  queue({4, 0, 0, 0});
  EXPECT_EQ(roll({10, 2, false, kRu}).destination.text, "Военная база \"Заря\"");
}

// The car's fixed place is the sea port, code 5, so a card from base 5 would lead to its own base
// and is removed like a draw of the base itself.
TEST_F(CargoTables, TheSportCarIsNotOfferedAtTheSeaPort) {
  queue({7, 0, 0});
  const Offer o = roll({6, 5, false, kRu});
  EXPECT_TRUE(o.destination.removed);
}

// Kinds take different counts of numbers, so just the kind is queued and the seeded generator
// supplies the rest. The rule goes by kind, not category: 10/2 stays while 10/0, 10/1 and 10/4 go.
TEST_F(CargoTables, KindsWithoutASnowJobRemoveThemselvesThere) {
  struct Off {
    int category, kind;
    bool removed;
  };
  for (const Off& c : {Off{6, 7, true}, Off{7, 7, true}, Off{10, 0, true}, Off{10, 1, true}, Off{10, 4, true},
                       Off{10, 2, false}, Off{6, 6, false}, Off{1, 0, false}}) {
    engine::random_seed(3);
    engine::random_queue_int(c.kind);
    const Offer o = roll({c.category, kSnowBase, true, kEn});
    EXPECT_EQ(o.destination.removed, c.removed) << c.category << "/" << c.kind;
  }
}

// Unit words depend on the kind as well as the language: the antenna keeps Russian units even when
// English is asked for, while sand switches.
TEST_F(CargoTables, TheAntennaAndTheHeadsetKeepTheirOwnUnits) {
  const CargoKind& antenna = *cargo_kind(7, 7);
  EXPECT_STREQ(kind_name(antenna, kEn), "Антенна FZ1200");
  EXPECT_EQ(value_text(antenna, 20000, kEn), "20000 Руб");
  EXPECT_EQ(mass_text(antenna, 9, kEn), "9 тонн");
  EXPECT_EQ(km_text(antenna, 20, kEn), "20 км");
  queue({7, 0, 0, 0});
  EXPECT_EQ(roll({7, 1, false, kEn}).destination.text, "Военная база \"Заря\"");
  const CargoKind& headset = *cargo_kind(5, 7);
  EXPECT_EQ(km_text(headset, 12, kEn), "12 \xD0\xBAm");
  EXPECT_EQ(km_text(headset, 12, kRu), "12 км");
  const CargoKind& sand = *cargo_kind(1, 0);
  EXPECT_EQ(km_text(sand, 12, kEn), "12 km");
  EXPECT_EQ(value_text(sand, 2600, kEn), "2600 Rub");
  EXPECT_EQ(mass_text(sand, 4, kRu), "4 тонн");
}

// An express draw would take the 9 and leave 0 for the place. Getting Career at 7 km shows that
// the 9 reached the place draw.
TEST_F(CargoTables, MafiaCardsRollNoExpress) {
  // kind, destination, hours, weight..., with no express draw between kind and destination.
  queue({1, 9, 0});
  const Offer o = roll({11, 1, false, kEn});
  EXPECT_FALSE(o.express);
  EXPECT_EQ(o.destination.text, "Career");
  EXPECT_EQ(o.destination.km, 7);
  EXPECT_EQ(o.row->fragility, 0);
  EXPECT_EQ(fragility_text(*o.row), "85 %");
}

}  // namespace
}  // namespace kovr::cargo
