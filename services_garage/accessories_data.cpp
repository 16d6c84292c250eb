// The accessories' table. The Russian names keep the Latin "c" the shop has
// always shown in them, and the surf's doubled Cyrillic one.
#include "services_garage/accessories_data.h"

namespace kovr::accessories {
namespace {

// Holds the accessories' table as compile-time constants and lends it out read-only. A row's
// position is the item's number, the same one that picks key::ITEM_[n], the list entry and the cab
// object, so moving a row would attach its name and price to another item's stored state. The
// numbers in kGroup point at rows too: 4 to 7 and 10 are the bear, dog, wolf, dinosaur and
// notebook.
constexpr std::array<Accessory, kItems> kItemTable{{
    {"Аксесcуар (Книжка)", "Accessory (Book)", 4000, "acc_book"},  // 0
    {"Аксесcуар (Кофе)", "Accessory (Coffee)", 2500, "acc_coffee"},  // 1
    {"Аксесcуар (Газировка)", "Accessory (Soda)", 2500, "acc_soda"},  // 2
    {"Аксесcуар (Грузовик)", "Accessory (Truck)", 6000, "acc_truck"},  // 3
    {"Аксесcуар (Медведь)", "Accessory (Bear)", 5000, "acc_bear"},  // 4
    {"Аксесcуар (Собака)", "Accessory (Dog)", 5000, "acc_dog"},  // 5
    {"Аксесcуар (Волк)", "Accessory (Wolf)", 5500, "acc_wolf"},  // 6
    {"Аксесcуар (Динозавр)", "Accessory (Dino)", 6500, "acc_dino"},  // 7
    {"Аксесcуар (Вентилятор)", "Accessory (Fan)", 3500, "acc_fan"},  // 8
    {"Аксесcуар (Череп)", "Accessory (Scull)", 4500, "acc_skull"},  // 9
    {"Аксесcуар (Ноутбук)", "Accessory (Notebook)", 8000, "acc_notebook"},  // 10
    {"Аксесcуар (Мяч)", "Accessory (Ball)", 3000, "acc_ball"},  // 11
    {"Аксесcуар (Покрышка)", "Accessory (Tire)", 3500, "acc_tyre"},  // 12
    {"Аксесcуар (Шар)", "Accessory (Ball)", 3000, "acc_sphere"},  // 13
    {"Аксесcуар (Пуля)", "Accessory (Bullet)", 4000, "acc_bullet"},  // 14
    {"Аксесcуар (Гайка)", "Accessory (Nut)", 2500, "acc_nut"},  // 15
    {"Аксесcуар (Канистра)", "Accessory (Canister)", 3500, "acc_canister"},  // 16
    {"Аксесcуар (Грузовик)", "Accessory (Truck)", 5000, "acc_toy_truck"},  // 17
    {"Аксесcуар (Скейтборд)", "Accessory (Skateboard)", 6000, "acc_skateboard"},  // 18
    {"Аксесcуар (Автомат)", "Accessory (Gun)", 7000, "acc_gun"},  // 19
    {"Акссесуар (Серф)", "Accessory (Surf)", 6500, "acc_surf"},  // 20
    {"Аксесcуар (Череп)", "Accessory (Scull)", 4500, "acc_hanging_skull"},  // 21
}};

}  // namespace

// The view points at static storage, so callers may keep it. Indexing it outside 0..21 is
// undefined, which is why BUY_ tests the number first.
std::span<const Accessory> items() { return kItemTable; }

}  // namespace kovr::accessories
