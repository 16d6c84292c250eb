// The offer cards' draws and texts over the cargo catalogue.
#include "cargo_career/cargo_catalogue.h"

#include "platform/random.h"

namespace kovr::cargo {
namespace {

// Both ends included; a single number is fixed and draws nothing.
int draw_between(int lo, int hi) { return lo >= hi ? lo : engine::random_range(lo, hi + 1); }

// Index of the chemical waste row in the fuel category's kinds. draw_variant matches on this
// number, so reordering those rows without changing it would swap the wrong cargo for the tanker.
constexpr int kChemicalWaste = 7;
constexpr int kFuelCategory = 4;

}  // namespace

// Weights are whole tonnes, so heavy means 7 t and up. Categories 2 and 11 are exempt, which
// leaves even the 7 t Rad. Wastes not heavy.
bool contract_heavy(int category, int weight) {
  if (category == 2 || category == kMafiaCategory) return false;
  return category >= 1 && category <= kCategories && weight > 6;
}

bool heavy_icon(const CargoKind& k, int weight) {
  switch (k.heavy) {
    case HeavyMark::Always: return true;
    case HeavyMark::From7: return weight >= 7;
    case HeavyMark::Never: return false;
  }
  return false;
}

int draw_kind(int number) {
  const CargoCategory* c = category(number);
  return c ? engine::random_range(0, static_cast<int>(c->kinds.size())) : 0;
}

bool draw_express() { return engine::random_range(0, 6) == 1; }

// The pair must name a catalogue row, because the lookup is dereferenced unchecked; roll_offer
// tests it beforehand.
const CargoKind& draw_variant(int number, int kind) {
  const CargoKind* k = cargo_kind(number, kind);
  // The upper bound is excluded, so the draw gives 2 or 3 and the tanker comes up on one of two
  // results. Other kinds stop before drawing.
  if (number == kFuelCategory && kind == kChemicalWaste && engine::random_range(2, 4) == 3) return chemical_waste_tanker();
  return *k;
}

int draw_weight(const CargoKind& k) { return draw_between(k.weight_min, k.weight_max); }

// Example: Sand at 5 t over 10 km gives 1000 + 1000 + 1600 = 3600, shifted by -200 to 199.
int draw_value(const CargoKind& k, int weight, int km) {
  const int r = k.jitter > 0 ? engine::random_range(-k.jitter, k.jitter) : 0;
  return r + weight * 200 + km * 100 + k.base;
}

// Cabbage at 2 t with a draw of 350 shows 700; Canisters at 3 t with a draw of 100 show 103.
int draw_mass_figure(const CargoKind& k, int weight) {
  switch (k.mass) {
    case MassRule::Tonnes: return weight;
    case MassRule::KgTimes: return weight * draw_between(k.mass_a, k.mass_b);
    case MassRule::KgPlus: return weight + draw_between(k.mass_a, k.mass_b);
    case MassRule::KgFixed: return k.mass_a;
  }
  return weight;
}

const char* kind_name(const CargoKind& k, bool russian) {
  return russian || k.texts == TextRule::RussianOnly ? k.ru : k.en;
}

std::string value_text(const CargoKind& k, int money, bool russian) {
  const bool ru = russian || k.texts == TextRule::RussianOnly;
  return std::to_string(money) + (ru ? " Руб" : " Rub");
}

std::string mass_text(const CargoKind& k, int figure, bool russian) {
  const bool ru = russian || k.texts == TextRule::RussianOnly;
  if (k.mass == MassRule::Tonnes) return std::to_string(figure) + (ru ? " тонн" : " tons");
  return std::to_string(figure) + (ru ? " кг" : " kg");
}

std::string fragility_text(const CargoKind& k) {
  return k.fragility_shown ? std::string(k.fragility_shown) : std::to_string(k.fragility) + " %";
}

std::string km_text(const CargoKind& k, int km, bool russian) {
  if (russian || k.texts == TextRule::RussianOnly) return std::to_string(km) + " км";
  // The Headset card's unit mixes a Cyrillic letter into the English one.
  if (k.texts == TextRule::EnglishKmMixed) return std::to_string(km) + " \xD0\xBAm";
  return std::to_string(km) + " km";
}

bool fixed_name_russian(const CargoKind& k, bool russian) {
  return russian || k.fixed == FixedPlace::SeaPort || k.texts == TextRule::RussianOnly;
}

// The steps build on each other: the value needs the destination's km, and the weight, value and
// mass figure need the row of the chosen variant. An unknown category returns early with no row.
Offer roll_offer(int number, int origin, bool snow_map, bool russian) {
  Offer o;
  o.category = number;
  if (!category(number)) return o;
  o.kind = draw_kind(number);
  o.express = number != kMafiaCategory && draw_express();
  const CargoKind* kind = cargo_kind(number, o.kind);
  if (!kind) {
    o.destination.removed = true;
    return o;
  }
  const CargoKind& listed = *kind;
  if (number == kMafiaCategory) {
    o.destination = draw_mafia_destination(origin, snow_map, russian);
  } else if (listed.fixed != FixedPlace::None) {
    // A removed offer still goes on to get its row and figures, so a set row does not mean that
    // the card shows.
    if (snow_map)
      o.destination.removed = true;
    else
      o.destination = fixed_destination(static_cast<int>(listed.fixed), origin, fixed_name_russian(listed, russian));
  } else {
    o.destination = draw_destination(origin, number, snow_map, russian);
    if (snow_map && listed.off_snow) o.destination.removed = true;
  }
  // Only the row tells the tanker from the drums, since kind stays 7 for both.
  o.row = &draw_variant(number, o.kind);
  o.weight = draw_weight(*o.row);
  o.value = draw_value(*o.row, o.weight, o.destination.km);
  o.mass_figure = draw_mass_figure(*o.row, o.weight);
  return o;
}

}  // namespace kovr::cargo
