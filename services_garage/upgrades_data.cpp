// The upgrade page's tables, in the driver's two languages.
#include "services_garage/upgrades_data.h"

namespace kovr::upgrades {
namespace {

// Row order carries meaning: entry id e is row e - 1, so a reordered row would sell a different
// upgrade under the same id. In a row, prices[n] pays the step from level n to n + 1: the engine
// costs 10000 for the first level and 90000 for the step from 3 to 4, 190000 in all. No price
// exists at level 4, so check for the top level before indexing. With fewer than five rows the
// array still compiles, leaving a null key in the last one. Adjacent string pieces join without a
// separator, so a split text needs its own space at the break.
const std::array<LevelledUpgrade, 5> kLevelled{{
    {&key::ENGINE_LEVEL,
     {10000, 30000, 60000, 90000},
     {"Мощность двигателя", "Engine power"},
     {"Мощность двигателя (АПГРЕЙД)", "Engine power (UPGRADE)"},
     {"Благодаря тюнингу двигателя, регулировке мощности и увеличения крутящего момента, ваш грузовик становится "
      "мощнее! \nУвеличиваются скоростные и тяговые характеристики вашего грузовика!",
      "Thanks to engine tuning, power adjustment and increased torque, your truck becomes more powerful! Increase "
      "the speed and traction characteristics of your truck!"}},
    {&key::BRAKE_LEVEL,
     {10000, 40000, 60000, 80000},
     {"Тормозная система", "Brake system"},
     {"Тормозная система (АПГРЕЙД)", "Brake system (UPGRADE)"},
     {"Улучшенные тормозные диски более высокого качества и надежные колодки, обеспечат вашему грузовику более "
      "интенсивное торможение на любой поверхности!",
      "Improved brake discs of higher quality and reliable pads will provide your truck with more intensive "
      "braking on any surface!"}},
    {&key::CONTROL_LEVEL,
     {10000, 30000, 50000, 80000},
     {"Система управления", "Control system"},
     {"Система управления (АПГРЕЙД)", "Control system (UPGRADE)"},
     {"Благодаря новому гидроусилителю и умной системе помощи вождения, вам будет проще управлять грузовиком даже "
      "на большой скорости!",
      "Thanks to the new hydraulic booster and intelligent driving assistance system, it will be easier for you "
      "to control the truck even at high speed!"}},
    {&key::GEAR_LEVEL,
     {10000, 30000, 50000, 70000},
     {"Коробка передач", "Transmission"},
     {"Коробка передач (АПГРЕЙД)", "Transmission (UPGRADE)"},
     {"Замена штатной коробки передач, на новую скоростную а также тонкой настройке, переключение передач займет "
      "намного меньше времени, что отразится на ваших скоростных характеристиках!",
      "Replacing the original gearbox, a new high-speed as well as fine-tuning, gear shifting will take much less "
      "time, which will affect your speed characteristics!"}},
    {&key::AERO_LEVEL,
     {10000, 20000, 30000, 50000},
     {"Аэродинамика", "Aerodynamics"},
     {"Аэродинамика (АПГРЕЙД)", "Aerodynamics (UPGRADE)"},
     {"Аэродинамика улучшает скоростные характеристики грузовика и позволяет улучшить максимальную скорость "
      "движения благодаря снижению массы грузовика и уменьшению сопротивления воздуха!",
      "Aerodynamics improves the speed characteristics of the truck and allows you to improve the maximum speed by "
      "reducing the weight of the truck and reducing air resistance!"}},
}};

// The dialog names equal the page names but for the armoured glass, written with "е" there.
constexpr std::array<OneOffItem, kItems> kItemTable{{
    {60000,
     {"Полный привод 4x4", "4x4 All Wheel Drive"},
     {"Полный привод 4x4", "4x4 All Wheel Drive"},
     {"Полная модернизация ходовой части грузовика позволяет сделать из заднего привода  - полный 4х4 привод! Это "
      "значительно улучшит проходимость и разгон грузовика!",
      "Full modernization of the truck running gear allows you to make a rear drive - a full 4x4 drive! This will "
      "greatly improve the passing ability and acceleration of the truck!"}},
    {25000,
     {"Усиленная рама", "Reinforced frame"},
     {"Усиленная рама", "Reinforced frame"},
     {"Дополнительная защита вашему грузовику которая позволит защитить от различных ударов и повреждений!",
      "Extra protection for your truck which will protect against various shocks and damages!"}},
    {20000,
     {"Пневмоподвеска", "Pneumatic suspension"},
     {"Пневмоподвеска", "Pneumatic suspension"},
     {"Дополнительная защита хрупких грузов при их перевозке!",
      "Additional protection of fragile goods during their transportation!"}},
    {15000,
     {"Защита фар", "Headlamp protection"},
     {"Защита фар", "Headlamp protection"},
     {"Защитное стекло из высоко-качественных материалов поможет сберечь фары от ударов!",
      "Protective glass made of high-quality materials will help to save the headlights from blows!"}},
    {14000,
     {"Воздухозаборник", "Air Intake"},
     {"Воздухозаборник", "Air Intake"},
     {"Позволяет грузовику глубже уходить под воду не опасаясь, что он заглохнет!",
      "Allows the truck to go deeper into the water without fear of stalling!"}},
    {17000,
     {"Присадка в двигатель", "Additive to engine"},
     {"Присадка в двигатель", "Additive to engine"},
     {"Улучшает свойства топлива, тем самым немного снизит расход топлива!",
      "Improves the fuel properties, thereby slightly reducing fuel consumption!"}},
    {28000,
     {"Бронированные стёкла", "Armored glass"},
     {"Бронированные стекла", "Armored glass"},
     {"Новое лобовое стекло из современных материалов защитит от ударов, скажите нет трещинам на стекле!",
      "A new windshield from modern materials will protect against blows, tell no to cracks on the glass!"}},
    {24000,
     {"Система охлаждения", "Cooling system"},
     {"Система охлаждения", "Cooling system"},
     {"Современная система охлаждения двигателя позволяет вам дольше нагружать двигатель, не опасаясь за перегрев!",
      "The modern engine cooling system allows you to load the engine longer without fear of overheating!"}},
    {20000,
     {"Дополнительный бак", "Additional tank"},
     {"Дополнительный бак", "Additional tank"},
     {"Новый топливный бак, добавит вам в двое больше топлива! А значит вдвое сократит необходимость заправляться!",
      "A new fuel tank, will add to you twice as much fuel! So it will halve the need to refuel twice!"}},
    {15000,
     {"MP3 плеер", "MP3 player"},
     {"MP3 плеер", "MP3 player"},
     {"Дополнение к радио, которое позволяет вам воспроизводить свои собственные треки с вашего Android устройства! ",
      "An add-on to the radio that allows you to play your own tracks from your Android device!"}},
    {25000,
     {"Антирадар (Глушитель)", "Anti-Radar (Muffler)"},
     {"Антирадар (Глушитель)", "Anti-Radar (Muffler)"},
     {"Настоящая находка для нарушителя! С помощью которой вам будут не страшны радары!\n P.S. Срабатывает в 80% "
      "случаях! ",
      "A real find for the intruder! With the help of which you will not be afraid of radars!\n P.S. It works in "
      "80% of cases!"}},
}};

// The row index is the tyre type itself, and entry id 17 + type selects it: type 1, off-road, is
// entry 18 at 10000. A row holds one Russian name and two English ones, for stepping forward and
// backward through the selector. The English pair is equal for types 0 and 1 and differs in one
// capital letter for type 2, so keep both fields when editing. The dialog name is a separate
// string again, and changing one name does not carry over to the others.
constexpr std::array<TyreOffer, kTyreTypes> kTyres{{
    {5000,
     "Стандартные шины",
     "Standart tires",
     "Standart tires",
     {"Стандартные шины", "Standard tires"},
     {"Универсальные шины для асфальта и бездорожья, подходят для большинства задач!",
      "Universal tires for asphalt and off-road, suitable for most tasks!"}},
    {10000,
     "Шины Вездеход",
     "Off-Road Tires",
     "Off-Road Tires",
     {"Шины Вездеход", "Off-Road tires"},
     {"Лучший выбор для езды по бездорожью, но на другом покрытии уступает в скорости!",
      "The best choice for off-road driving, but on the other side is inferior in speed!"}},
    {15000,
     "Шины High-way",
     "High-way Tires",
     "High-way tires",
     {"Шины High-way", "High-way tires"},
     {"Безусловно лидер для езды по асфальту, но и самые худшие для бездорожья!",
      "Undoubtedly the leader for driving on asphalt, but also the worst for off-road!"}},
}};

// A quarter of the bar per level, indexed by the level: level 2 gives 0.5. The array stops at
// level 3, because the full bar of the top level is returned by level_bar without a lookup.
constexpr std::array<float, kTopLevel> kBars{0, 0.25f, 0.5f, 0.75f};

}  // namespace

// The table is private to this translation unit, and callers get a view of it without a copy. It
// has static storage, so the span may be kept for the whole run. Indexing is zero-based while
// entry ids start at 1: the brakes, entry 2, are at index 1.
std::span<const LevelledUpgrade> levelled() { return kLevelled; }
// Items are numbered from 1 but indexed from 0, and their entry ids start at 6, so item n is at
// index n - 1 and entry e at index e - 6. Entry 16 is item 11, index 10, the anti-radar at 25000.
std::span<const OneOffItem> items() { return kItemTable; }
// Here no shift by one is needed, unlike for the levelled upgrades and the items: tyre type 2 is
// index 2. Only an entry id has to be reduced, by kFirstTyre.
std::span<const TyreOffer> tyres() { return kTyres; }

// Accepts any stored integer and clamps it: -1 gives 0, 3 gives 0.75, and 4 or 7 gives 1.
float level_bar(int level) {
  // Must stay ahead of the lookup, since kBars has no element for level 4 and above.
  if (level >= kTopLevel) return 1;
  // The sign is tested before the cast; a negative level turned into std::size_t would become a
  // huge index far past the table.
  return level < 0 ? 0 : kBars[static_cast<std::size_t>(level)];
}

}  // namespace kovr::upgrades
