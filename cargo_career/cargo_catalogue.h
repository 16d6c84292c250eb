// The cargo catalogue: eleven offer categories of cargo kinds, and the draws an offer card makes from them.
#pragma once

#include <span>
#include <string>

#include "cargo_career/cargo_places.h"

namespace kovr::cargo {

inline constexpr int kCategories = 11;
inline constexpr int kMafiaCategory = 11;

// How the card shows the mass: the weight in tonnes, or a kilogram figure made
// from the weight and a draw of a..b (display only; the contract keeps tonnes).
enum class MassRule { Tonnes, KgTimes, KgPlus, KgFixed };
enum class HeavyMark { Never, From7, Always };  // the heavy icon when the card is made
enum class FixedPlace { None = 0, SeaPort = 5, MilitaryBase = 7 };
// Texts that do not follow the language.
enum class TextRule { Language, RussianOnly, EnglishKmMixed };

struct CargoKind {
  const char* ru;
  const char* en;
  int weight_min, weight_max;  // whole tonnes, both ends included
  int jitter;                  // J: the value's random part is -J..J-1; 0 = none
  int base;                    // roubles
  int fragility;               // the contract's bound of the loss per hit
  const char* fragility_shown; // the card's text where it differs from the number
  MassRule mass;
  int mass_a, mass_b;          // the kg draw, both ends included (KgFixed: a)
  int body;                    // BodyCode
  int level;                   // driving level the card needs; 0 = never locked
  HeavyMark heavy;
  bool danger, fragile;
  FixedPlace fixed = FixedPlace::None;
  bool off_snow = false;       // the card removes itself on the snow map
  TextRule texts = TextRule::Language;
};

struct CargoCategory {
  int number;              // CARGO_CATERGORY
  const char* card_class;  // ITEM_, ITEM_1 .. ITEM_10
  std::span<const CargoKind> kinds;
};

std::span<const CargoCategory> categories();  // 1..11 in order
const CargoCategory* category(int number);    // nothing outside 1..11
const CargoKind* cargo_kind(int category, int kind);
// Chemical waste rolls its variant: the short body below 6 t, or the tanker.
const CargoKind& chemical_waste_tanker();

// The contract's heavy flag follows the weight alone.
bool contract_heavy(int category, int weight);
bool heavy_icon(const CargoKind& k, int weight);

// Draws, in the order a card makes them.
int draw_kind(int category);
bool draw_express();                                      // 1 in 6
const CargoKind& draw_variant(int category, int kind);    // chemical waste picks its variant
int draw_weight(const CargoKind& k);                      // a single number draws nothing
int draw_value(const CargoKind& k, int weight, int km);   // R + weight x 200 + km x 100 + base
int draw_mass_figure(const CargoKind& k, int weight);     // the kg figure; the weight in tonnes

// The card's texts.
const char* kind_name(const CargoKind& k, bool russian);
std::string value_text(const CargoKind& k, int money, bool russian);
std::string mass_text(const CargoKind& k, int figure, bool russian);
std::string fragility_text(const CargoKind& k);
std::string km_text(const CargoKind& k, int km, bool russian);
// A fixed destination's name: the Sport car and the Antenna write the Russian one always.
bool fixed_name_russian(const CargoKind& k, bool russian);

// One card's whole roll at `origin` (the base's code, the mafia spot's for category 11).
struct Offer {
  int category = 0;
  int kind = 0;                  // GENERATE_GRUZ, the contract's CARGO_ID
  const CargoKind* row = nullptr;
  bool express = false;
  Destination destination;       // removed: the card never shows
  int weight = 0;
  int value = 0;
  int mass_figure = 0;
};
Offer roll_offer(int category, int origin, bool snow_map, bool russian);

}  // namespace kovr::cargo
