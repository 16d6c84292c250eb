// The cargo kinds of the eleven offer categories. The order within a category
// is the kind index, which also picks the load model and the tanker's paint.
#include <array>

#include "cargo_career/cargo_catalogue.h"

namespace kovr::cargo {
namespace {

using M = MassRule;
using H = HeavyMark;
using F = FixedPlace;
// Values for the body column. That column is a plain int with int neighbours, so the compiler will
// not notice a body code that slips into the mass draw or the level; keep the column order when
// adding a row.
constexpr int kShort = 1, kLong = 2, kTanker = 3, kLowLoader = 4;

// ru, en, weight, J, base, fragility (shown), mass shown, body, level, heavy, danger, fragile [, fixed, off snow, texts]
constexpr auto kBulk = std::to_array<CargoKind>({
    {"Песок", "Sand", 4, 8, 200, 1600, 2, nullptr, M::Tonnes, 0, 0, kShort, 0, H::From7, false, false},
    {"Глина", "Clay", 4, 8, 250, 2300, 5, nullptr, M::Tonnes, 0, 0, kShort, 0, H::From7, false, false},
    {"Щебень", "Breakstone", 4, 8, 300, 2400, 6, nullptr, M::Tonnes, 0, 0, kShort, 0, H::From7, false, false},
    {"Керамзит", "Expanded clay", 4, 8, 400, 3000, 8, nullptr, M::Tonnes, 0, 0, kShort, 0, H::From7, false, false},
    {"Гравий", "Gravel", 4, 8, 500, 4000, 10, nullptr, M::Tonnes, 0, 0, kShort, 1, H::From7, false, false},
    {"Почва", "Ground", 4, 8, 600, 4600, 15, nullptr, M::Tonnes, 0, 0, kShort, 1, H::From7, false, false},
    {"Уголь", "Coal", 4, 8, 700, 5200, 18, nullptr, M::Tonnes, 0, 0, kShort, 2, H::From7, false, false},
    {"Гранит", "Granite", 4, 8, 800, 6000, 20, nullptr, M::Tonnes, 0, 0, kShort, 2, H::From7, false, false},
});

// Every row shows kilograms as weight times a draw, so the same tonnage can show different
// figures: Cabbage runs from 1 x 300 = 300 to 2 x 499 = 998. The contract still carries the weight
// of 1 or 2 t.
constexpr auto kFood = std::to_array<CargoKind>({
    {"Капуста", "Cabbage", 1, 2, 300, 2400, 5, nullptr, M::KgTimes, 300, 499, kShort, 0, H::Never, false, false},
    {"Хлеб", "Bread", 1, 1, 300, 2800, 12, nullptr, M::KgTimes, 300, 399, kShort, 0, H::Never, false, false},
    {"Яблоки", "Apple", 1, 2, 400, 3200, 8, nullptr, M::KgTimes, 400, 599, kShort, 0, H::Never, false, false},
    {"Тыква", "Pumpkin", 2, 2, 500, 4100, 25, nullptr, M::KgTimes, 400, 599, kShort, 0, H::Never, false, false},
    {"Арбузы", "Watermelon", 2, 3, 600, 5000, 30, nullptr, M::KgTimes, 400, 599, kShort, 1, H::Never, false, false},
    {"Кукуруза", "Corn", 1, 2, 700, 5700, 15, nullptr, M::KgTimes, 300, 499, kShort, 2, H::Never, false, false},
    {"Молоко", "Milk", 2, 3, 800, 6000, 50, nullptr, M::KgTimes, 400, 599, kShort, 3, H::Never, false, false},
    {"Сыр", "Cheese", 1, 2, 900, 6400, 12, nullptr, M::KgTimes, 200, 399, kShort, 4, H::Never, false, false},
});

// Pallets have a jitter of 0, so their value makes no random draw: 2 t over 10 km is 400 + 1000 +
// 3000 = 4400 each time. Log is marked Always and shows the heavy icon even at 6 t, where
// contract_heavy still answers false because it starts above 6.
constexpr auto kTimber = std::to_array<CargoKind>({
    {"Опилки", "Sawdust", 1, 1, 300, 2500, 2, nullptr, M::KgTimes, 100, 199, kShort, 0, H::Never, false, false},
    {"Поддоны", "Pallets", 2, 2, 0, 3000, 8, nullptr, M::KgTimes, 300, 399, kLong, 0, H::Never, false, false},
    {"Дрова", "Firewood", 1, 1, 400, 3600, 10, nullptr, M::KgTimes, 300, 399, kShort, 0, H::Never, false, false},
    {"Деревья", "Trees", 3, 5, 500, 4200, 25, nullptr, M::Tonnes, 0, 0, kLong, 1, H::Never, false, false},
    {"Бревна", "Logs", 4, 8, 600, 5400, 30, nullptr, M::Tonnes, 0, 0, kLong, 2, H::From7, false, false},
    {"Доски", "Boards", 2, 8, 700, 6000, 15, nullptr, M::Tonnes, 0, 0, kLong, 3, H::From7, false, false},
    {"Контейнеры", "Containers", 2, 5, 800, 6700, 12, nullptr, M::Tonnes, 0, 0, kLong, 4, H::Never, false, false},
    {"Бревно", "Log", 6, 8, 900, 7500, 50, nullptr, M::Tonnes, 0, 0, kLong, 5, H::Always, false, false},
});

// Every row here is marked as dangerous. The tank loads carry a fragility of 10 for the contract
// while the card shows a higher text, so changing one does not change the other. Chemical waste
// must stay at index 7, the position draw_variant tests for.
constexpr auto kFuel = std::to_array<CargoKind>({
    {"Канистры", "Canisters", 2, 4, 400, 2800, 40, nullptr, M::KgPlus, 70, 139, kShort, 1, H::Never, true, false},
    {"Бочки с маслом", "Oil barrels", 4, 5, 500, 3000, 25, nullptr, M::KgTimes, 80, 149, kShort, 2, H::Never, true, false},
    {"Бочки с краской", "Paint barrels", 4, 5, 600, 3600, 30, nullptr, M::KgTimes, 80, 149, kShort, 2, H::Never, true, false},
    {"Топл. Цистерна", "Fuel Tank", 3, 8, 700, 4200, 10, "50 %", M::Tonnes, 0, 0, kTanker, 3, H::Never, true, false},
    {"Газ. баллоны", "Gas cylinders", 4, 5, 800, 5000, 45, nullptr, M::KgTimes, 140, 199, kShort, 4, H::Never, true, false},
    {"Нефтепродукты", "Oil products", 4, 8, 900, 6500, 10, "50 %", M::Tonnes, 0, 0, kTanker, 5, H::From7, true, false},
    {"Пропан", "Propane", 4, 8, 1000, 7300, 10, "60 %", M::Tonnes, 0, 0, kTanker, 6, H::Never, true, false},
    // Chemical waste in drums on the short body; its tanker variant is below.
    {"Хим. отходы", "Chemical waste", 3, 5, 1100, 8400, 10, "65 %", M::KgTimes, 140, 199, kShort, 7, H::Never, true, false},
});
// Kept out of kFuel so that draw_kind still chooses among eight kinds and this row is reached only
// through draw_variant. Name, jitter, base, fragility and level repeat the drum row and should be
// edited together with it; the weight range, mass rule, body and heavy mark are what differ. With
// 6 to 8 t it shows tonnes, where the drums show 3 x 140 = 420 up to 5 x 199 = 995 kg.
constexpr CargoKind kChemicalWasteTanker{
    "Хим. отходы", "Chemical waste", 6, 8, 1100, 8400, 10, "65 %", M::Tonnes, 0, 0, kTanker, 7, H::Always, true, false};

// No load here exceeds 5 t, so none reaches the contract's heavy limit. Bench adds its draw to the
// weight, giving 122 to 183 kg, while the other rows multiply: Sofas run from 3 x 100 = 300 to 5 x
// 129 = 645 kg. The Headset's text rule touches only the distance unit; its name, money and mass
// follow the language like the rest.
constexpr auto kFurniture = std::to_array<CargoKind>({
    {"Скамейки", "Bench", 2, 4, 400, 3000, 15, nullptr, M::KgPlus, 120, 179, kShort, 3, H::Never, false, false},
    {"Стулья", "Chairs", 2, 3, 500, 3600, 30, nullptr, M::KgTimes, 60, 89, kShort, 3, H::Never, false, false},
    {"Столы", "Tables", 4, 5, 600, 4200, 40, nullptr, M::KgTimes, 80, 149, kShort, 4, H::Never, false, false},
    {"Двери", "Doors", 2, 3, 700, 5400, 35, nullptr, M::KgTimes, 90, 119, kShort, 4, H::Never, false, false},
    {"Сборная мебель", "Combined furniture", 4, 5, 800, 6000, 50, nullptr, M::KgTimes, 90, 139, kShort, 5, H::Never, false, false},
    {"Шкафы", "Cabinets", 3, 5, 900, 7000, 40, nullptr, M::KgTimes, 100, 129, kShort, 6, H::Never, false, false},
    {"Диваны", "Sofas", 3, 5, 1000, 8000, 35, nullptr, M::KgTimes, 100, 129, kShort, 7, H::Never, false, false},
    {"Гарнитур", "Headset", 3, 5, 1100, 9000, 60, nullptr, M::KgTimes, 140, 199, kShort, 8, H::Never, false, false,
     F::None, false, TextRule::EnglishKmMixed},
});

// The Sport car's card holds a weight of 1 t, as the other car does: it is
// not rolled, but a load of nothing would add no mass and show "0 tons".
constexpr auto kMachinery = std::to_array<CargoKind>({
    {"Металлолом", "Scrap metal", 2, 3, 500, 4300, 20, nullptr, M::Tonnes, 0, 0, kLowLoader, 3, H::Never, false, false},
    {"Погрузчики", "Loaders", 2, 3, 600, 5400, 35, nullptr, M::Tonnes, 0, 0, kLowLoader, 3, H::Never, false, false},
    {"Погрузчик", "Loader", 4, 5, 700, 6000, 40, nullptr, M::Tonnes, 0, 0, kLowLoader, 4, H::Never, false, false},
    {"Экскаватор", "Excavator", 8, 8, 800, 7200, 40, nullptr, M::Tonnes, 0, 0, kLowLoader, 5, H::Always, false, false},
    {"Трактор", "Tractor", 1, 1, 900, 8000, 50, nullptr, M::Tonnes, 0, 0, kLowLoader, 6, H::Never, false, false},
    {"Автомобиль", "Car", 1, 1, 1000, 9000, 25, nullptr, M::Tonnes, 0, 0, kLowLoader, 7, H::Never, false, false},
    {"Комбайн", "Combine harvester", 10, 10, 1100, 10000, 60, nullptr, M::Tonnes, 0, 0, kLowLoader, 8, H::Always, false, false},
    {"Спорткар", "Sport car", 1, 1, 1200, 11000, 35, nullptr, M::Tonnes, 0, 0, kLowLoader, 10, H::Never, false, false,
     F::SeaPort, true},
});

// The last row has the Russian name in both name columns, and its RussianOnly rule also turns the
// money, mass, distance and destination name Russian. Its fixed destination bypasses the usual
// draw. Where the mass is KgPlus the tonnage barely moves the figure: Electro equipment at 5 t
// shows 605 to 854 kg.
constexpr auto kElectronics = std::to_array<CargoKind>({
    {"Б/У Телевизоры", "SECOND-HAND TVs", 2, 4, 600, 6200, 70, nullptr, M::KgPlus, 120, 179, kShort, 5, H::Never, false, true},
    {"Кондиционеры", "Conditioner", 4, 5, 700, 7000, 40, nullptr, M::KgPlus, 170, 249, kShort, 5, H::Never, false, false},
    {"Радиодетали", "Radio components", 1, 1, 800, 8000, 80, nullptr, M::KgPlus, 30, 49, kShort, 6, H::Never, false, true},
    {"Эл.оборудование", "Electro equipment", 5, 5, 900, 9000, 50, nullptr, M::KgPlus, 600, 849, kShort, 7, H::Never, false, false},
    {"Комплектующие", "Accessories", 4, 5, 1000, 10000, 85, nullptr, M::KgPlus, 500, 849, kShort, 9, H::Never, false, true},
    {"Эл. Кабель", "Electro cable", 1, 2, 1100, 11000, 20, nullptr, M::Tonnes, 0, 0, kShort, 10, H::Never, false, false},
    {"Турбина", "Turbine", 8, 8, 1200, 13000, 60, nullptr, M::Tonnes, 0, 0, kLong, 11, H::Always, false, false},
    {"Антенна FZ1200", "Антенна FZ1200", 9, 9, 1300, 14000, 35, nullptr, M::Tonnes, 0, 0, kShort, 11, H::Always, false,
     false, F::MilitaryBase, true, TextRule::RussianOnly},
});

// The kilogram figure is the weight number plus a draw, not a conversion of the tonnes: Bears at 5
// t show 305 to 504 kg. The contract goes by the tonnes, so changing the draw alters the card
// alone.
constexpr auto kLivestock = std::to_array<CargoKind>({
    {"Кролики", "Rabbits", 1, 1, 1000, 8000, 40, nullptr, M::KgPlus, 100, 249, kLong, 6, H::Never, false, false},
    {"Курицы", "Chicken", 1, 1, 1200, 8500, 55, nullptr, M::KgPlus, 50, 149, kLong, 6, H::Never, false, false},
    {"Овцы", "Sheeps", 1, 1, 1300, 9000, 35, nullptr, M::KgPlus, 500, 699, kLong, 7, H::Never, false, false},
    {"Козы", "Goats", 1, 1, 1400, 10000, 30, nullptr, M::KgPlus, 250, 549, kLong, 8, H::Never, false, false},
    {"Коровы", "Cows", 2, 2, 1600, 11000, 25, nullptr, M::KgPlus, 600, 899, kLong, 9, H::Never, false, false},
    {"Олени", "Reindeer", 1, 2, 1800, 12000, 20, nullptr, M::KgPlus, 400, 749, kLong, 10, H::Never, false, false},
    {"Волки", "Wolves", 1, 2, 1900, 13000, 60, nullptr, M::KgPlus, 100, 249, kLong, 11, H::Never, false, false},
    {"Медведи", "Bears", 5, 5, 2000, 14000, 20, nullptr, M::KgPlus, 300, 499, kLong, 12, H::Never, false, false},
});

// Building material is the only row with a range of weights; the others hold a single number,
// which draws nothing. Their value then varies only with distance and jitter: Cone at 5 t over 10
// km is 1000 + 1000 + 4000 = 6000, less up to 600 or plus up to 599.
constexpr auto kBuilding = std::to_array<CargoKind>({
    {"Бумага", "Paper", 1, 1, 500, 3500, 25, nullptr, M::KgPlus, 200, 299, kShort, 1, H::Never, false, false},
    {"Конусы", "Cone", 5, 5, 600, 4000, 10, nullptr, M::KgPlus, 150, 299, kShort, 2, H::Never, false, false},
    {"Кирпичи", "Brick", 2, 2, 700, 5000, 60, nullptr, M::Tonnes, 0, 0, kShort, 3, H::Never, false, false},
    {"Бочки", "Barrels", 1, 1, 800, 6000, 15, nullptr, M::KgPlus, 350, 749, kShort, 3, H::Never, false, false},
    {"Камни", "Stones", 3, 3, 900, 7000, 5, nullptr, M::Tonnes, 0, 0, kShort, 4, H::Never, false, false},
    {"Дорожн. блок", "Road block", 2, 2, 1000, 8000, 20, nullptr, M::Tonnes, 0, 0, kShort, 5, H::Never, false, false},
    {"Стройматериал", "Building material", 2, 3, 1100, 8500, 30, nullptr, M::KgPlus, 500, 749, kShort, 6, H::Never, false, false},
    {"Шины", "Tires", 1, 1, 1200, 9000, 5, nullptr, M::Tonnes, 0, 0, kShort, 7, H::Never, false, false},
});

// This category has six kinds where the others have eight. draw_kind takes its bound from the
// array size, so it yields 0 to 5 here, and cargo_kind returns null for 6. The Statue shows 854 kg
// whatever its weight; it has no fixed destination, so one is drawn for it as usual and then
// marked removed on the snow map.
constexpr auto kSpecial = std::to_array<CargoKind>({
    {"Боеприпасы", "Ammunition", 2, 2, 2000, 11000, 70, nullptr, M::KgPlus, 700, 899, kShort, 8, H::Never, true, false,
     F::MilitaryBase, true},
    {"Статуя", "Statue", 4, 4, 2000, 12000, 95, nullptr, M::KgFixed, 854, 854, kShort, 9, H::Never, false, true,
     F::None, true},
    {"Пиротехника", "Pyrotechnics", 1, 1, 2000, 13000, 65, nullptr, M::KgPlus, 650, 749, kShort, 10, H::Never, true, false},
    {"Вакцина", "Vaccine", 1, 1, 2000, 14000, 65, nullptr, M::KgPlus, 650, 749, kLowLoader, 11, H::Never, false, false},
    {"Танк", "Tank", 9, 9, 2000, 15000, 35, nullptr, M::Tonnes, 0, 0, kLowLoader, 12, H::Always, false, false,
     F::MilitaryBase, true},
    {"Пром. бур", "Prom. drill", 9, 9, 2000, 16000, 25, nullptr, M::Tonnes, 0, 0, kLong, 13, H::Always, false, false},
});

// Mafia goods carry no loss per hit, whatever the card shows.
constexpr auto kMafia = std::to_array<CargoKind>({
    {"Документы", "Documentation", 1, 1, 2000, 11000, 0, "35 %", M::KgPlus, 50, 149, kLowLoader, 0, H::Never, false, false},
    {"Алкоголь", "Alcohol", 1, 1, 2000, 12000, 0, "85 %", M::Tonnes, 0, 0, kLowLoader, 0, H::Never, false, false},
    {"Драг Металл", "Drag Metal", 3, 3, 2000, 13000, 0, "65 %", M::KgPlus, 350, 699, kLowLoader, 2, H::Never, false, false},
    {"Деньги", "Money", 3, 4, 2000, 14000, 0, "65 %", M::KgPlus, 650, 749, kLowLoader, 4, H::Never, false, false},
    {"Оружие", "Guns", 4, 5, 2000, 15000, 0, "40 %", M::KgPlus, 600, 799, kLowLoader, 5, H::Never, false, false},
    {"Драгоценности", "Jewelry", 3, 3, 2000, 16000, 0, "25 %", M::KgPlus, 250, 549, kLowLoader, 6, H::Never, false, false},
    {"Наркотики", "Drugs", 4, 4, 2000, 18000, 0, "50 %", M::KgFixed, 854, 854, kLowLoader, 7, H::Never, false, false},
    {"Рад. Отходы", "Rad. Wastes", 7, 7, 2000, 20000, 0, "50 %", M::Tonnes, 0, 0, kLowLoader, 8, H::Never, false, false},
});

// Rows must stay in number order without gaps, because category() finds a row by position and
// never compares the number field. The card class runs one behind: category 2 is ITEM_1 and
// category 11 is ITEM_10. Adding a category means changing kCategories as well, and kMafiaCategory
// has to keep matching the mafia row.
constexpr auto kCategoryTable = std::to_array<CargoCategory>({
    {1, "ITEM_", kBulk},
    {2, "ITEM_1", kFood},
    {3, "ITEM_2", kTimber},
    {4, "ITEM_3", kFuel},
    {5, "ITEM_4", kFurniture},
    {6, "ITEM_5", kMachinery},
    {7, "ITEM_6", kElectronics},
    {8, "ITEM_7", kLivestock},
    {9, "ITEM_8", kBuilding},
    {10, "ITEM_9", kSpecial},
    {11, "ITEM_10", kMafia},
});

}  // namespace

// The span views a table that lives as long as the program, so callers may keep it, along with
// pointers to its rows.
std::span<const CargoCategory> categories() { return kCategoryTable; }

// The range test has to come before the cast: a number of 0 would otherwise turn into a huge
// unsigned index. Number 1 reads index 0 and number 11 reads index 10. The upper bound is
// kCategories, not the table's size, so the two must agree.
const CargoCategory* category(int number) {
  if (number < 1 || number > kCategories) return nullptr;
  return &kCategoryTable[static_cast<std::size_t>(number - 1)];
}

// Returns null for an unknown category as well as for a kind outside that category's own array, so
// the pair (10, 5) gives the Prom. drill and (10, 6) gives null. A negative kind is refused before
// the cast to unsigned. The pointer leads into the static table and stays valid.
const CargoKind* cargo_kind(int number, int kind) {
  const CargoCategory* c = category(number);
  if (!c || kind < 0 || kind >= static_cast<int>(c->kinds.size())) return nullptr;
  return &c->kinds[static_cast<std::size_t>(kind)];
}

// Must stay a reference to the one static row: roll_offer stores the address of what draw_variant
// returns in Offer::row, and the address of a temporary copy would not outlive the call.
const CargoKind& chemical_waste_tanker() { return kChemicalWasteTanker; }

}  // namespace kovr::cargo
