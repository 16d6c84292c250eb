// Typed names of the stored keys. Each is defined beside the catalogue and checked against it when the game
// builds, so a misspelt key, a key missing from the catalogue or a key read as another type does not compile.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/stored_keys.h"

namespace kovr {

// Only the catalogue's own file can name keys.
struct KeyCatalogueAccess;

template <KeyType T>
struct KeyValue;
template <>
struct KeyValue<KeyType::Int> {
  using type = int;
};
template <>
struct KeyValue<KeyType::Float> {
  using type = float;
};
template <>
struct KeyValue<KeyType::String> {
  using type = std::string;
};

// Reads and writes through the engine's stored settings; a missing key reads 0, 0.0 or "".
int read_int_key(std::string_view key);
float read_float_key(std::string_view key);
std::string read_string_key(std::string_view key);
void write_int_key(std::string_view key, int value);
void write_float_key(std::string_view key, float value);
void write_string_key(std::string_view key, std::string_view value);
bool stored_key_exists(std::string_view key);

// The typed access both a key and a family member offer; Derived gives name().
template <KeyType T, class Derived>
class KeyAccess {
 public:
  using value_type = typename KeyValue<T>::type;

  value_type get() const {
    const std::string_view n = self().name();
    if constexpr (T == KeyType::Int)
      return read_int_key(n);
    else if constexpr (T == KeyType::Float)
      return read_float_key(n);
    else
      return read_string_key(n);
  }
  // Exactly the key's type: a float written to an int key would be cut short
  // without a word, so it does not compile.
  template <class V>
    requires std::same_as<std::remove_cvref_t<V>, value_type> ||
             (T == KeyType::String && std::convertible_to<V, std::string_view>)
  void set(V&& value) const {
    const std::string_view n = self().name();
    if constexpr (T == KeyType::Int)
      write_int_key(n, value);
    else if constexpr (T == KeyType::Float)
      write_float_key(n, value);
    else
      write_string_key(n, std::string_view(value));
  }
  bool exists() const { return stored_key_exists(self().name()); }

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
};

// One catalogued key.
template <KeyType T>
class StoredKeyName : public KeyAccess<T, StoredKeyName<T>> {
 public:
  constexpr std::string_view name() const { return name_; }

 private:
  friend struct KeyCatalogueAccess;
  constexpr explicit StoredKeyName(std::string_view name) : name_(name) {}
  std::string_view name_;
};

// One member of a family: prefix + index + suffix.
template <KeyType T>
class StoredKeyMember : public KeyAccess<T, StoredKeyMember<T>> {
 public:
  std::string_view name() const { return name_; }

 private:
  template <KeyType>
  friend class StoredKeyFamily;
  explicit StoredKeyMember(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

// Logs an error when a family member is outside the family's rows: the index
// came from game data that does not match the catalogue.
void check_family_member(std::string_view key, KeyType type);

// A catalogued family; family[n] is its member n.
template <KeyType T>
class StoredKeyFamily {
 public:
  StoredKeyMember<T> operator[](int index) const {
    std::string key(prefix_);
    key += std::to_string(index);
    key += suffix_;
    check_family_member(key, T);
    return StoredKeyMember<T>(std::move(key));
  }
  constexpr std::string_view prefix() const { return prefix_; }
  constexpr std::string_view suffix() const { return suffix_; }

 private:
  friend struct KeyCatalogueAccess;
  constexpr StoredKeyFamily(std::string_view prefix, std::string_view suffix) : prefix_(prefix), suffix_(suffix) {}
  std::string_view prefix_;
  std::string_view suffix_;
};

using IntKey = StoredKeyName<KeyType::Int>;
using FloatKey = StoredKeyName<KeyType::Float>;
using StringKey = StoredKeyName<KeyType::String>;
using IntFamily = StoredKeyFamily<KeyType::Int>;
using FloatFamily = StoredKeyFamily<KeyType::Float>;
using StringFamily = StoredKeyFamily<KeyType::String>;

// Every catalogued key and family, in catalogue order. A family is named by its
// prefix, or by prefix and suffix ("DRIVER_" + n + "_NAME" is DRIVER_NAME); the
// highway levels "TRAFFIC" + n are TRAFFIC_LEVEL beside the setting "TRAFFIC".
namespace key {
extern const IntKey FIRST_LAUNCH;
extern const IntKey FIRST_LAUNCH_9;
extern const IntKey FIRST_LAUNCH_7;
extern const IntKey FIRST_LAUNCH_8;
extern const IntKey RATE_AFTER_GAME;
extern const StringKey LANGUAGE;
extern const IntKey GDPR_RESULT;
extern const IntKey CARRER_MODE;
extern const IntKey CONTROL;
extern const IntKey GAME_JOYSTICK;
extern const FloatKey CONTROL_SPEED;
extern const FloatKey ACS_SPEED;
extern const FloatKey CC_SPEED;
extern const FloatKey MASTER_VOLUME;
extern const FloatKey RADIO_VOLUME;
extern const FloatKey ENGINE_VOLUME;
extern const IntKey VIBRATE;
extern const IntKey TIME_OF_DAY;
extern const IntKey RAIN;
extern const IntKey WEATHER_EFFECTS;
extern const IntKey LEAVES;
extern const IntKey HINTS;
extern const IntKey HANDS;
extern const IntKey RESOLUTION;
extern const IntKey TEXTURE;
extern const IntKey GRAPHICS_PROFILE;
extern const IntKey VIEW_DISTANCE;
extern const IntKey TERRAIN;
extern const IntKey FILTER;
extern const IntKey VINTAGE;
extern const IntKey NOISE;
extern const IntKey TRAFFIC;
extern const IntKey ANIMAL;
extern const IntKey CITIZENS;
extern const IntKey PEDESTRIAN;
extern const IntKey EVENTS;
extern const IntKey LIGHT_QUALITY;
extern const IntKey SHADOW;
extern const IntKey START_POSITION;
extern const IntKey GEAR;
extern const IntKey KUZOV;
extern const IntKey WAYPOINT_;
extern const IntKey BLOOM;
extern const IntKey SCREEN;
extern const IntKey SCR_WIDTH;
extern const IntKey SCR_HEIGHT;
extern const IntKey PLAYER_MONEY;
extern const IntKey PLAYER_LEVEL;
extern const FloatKey PLAYER_XP;
extern const IntKey PLAYER_POINTS;
extern const IntKey PLAYER_XP_ECO;
extern const IntKey PLAYER_XP_STAMINA;
extern const IntKey PLAYER_XP_ELOQ;
extern const IntKey PLAYER_XP_LIDER;
extern const IntKey PLAYER_XP_ANTIC;
extern const IntKey PLAYER_DRIVER_STATUS;
extern const IntKey LICENSE;
extern const IntKey PLAYER_KILOMETER_ALL;
extern const IntKey DTP_ALL;
extern const IntKey RESPECT;
extern const FloatKey PLAYER_SLEEP;
extern const IntKey BENZIN_ALL;
extern const IntKey BENZIN_CURRENT;
extern const IntKey BENZIN_DOUBLEBAK;
extern const FloatKey PLAYER_RUST;
extern const FloatKey ANTIDIRT;
extern const IntKey CURRENT_TIME;
extern const IntKey CURRENT_MAP;
extern const FloatKey POS_X;
extern const FloatKey POS_Y;
extern const FloatKey POS_Z;
extern const FloatKey ROT;
extern const FloatKey ENGINE_LEVEL_;
extern const FloatKey GEAR_LEVEL_;
extern const FloatKey BRAKE_LEVEL_;
extern const FloatKey LIGHTS_LEVEL_;
extern const FloatKey DVORN_LEVEL_;
extern const FloatKey RUL_LEVEL_;
extern const FloatKey KUZOV_LEVEL_;
extern const FloatKey HAND_BRAKE_;
extern const FloatKey KOVR_MAIN_DIRT;
extern const FloatKey KOVR_WHEEL_DIRT;
extern const FloatKey KOVR_KUZOV_DIRT;
extern const IntKey RUST_TYPE;
extern const IntKey ENGINE_LEVEL;
extern const IntKey BRAKE_LEVEL;
extern const IntKey CONTROL_LEVEL;
extern const IntKey GEAR_LEVEL;
extern const IntKey AERO_LEVEL;
extern const IntKey WHEELS_TYPE;
extern const IntFamily UPG_ITEM;
extern const IntKey MAXIMUM_UPGRADE;
extern const FloatKey BACK_WHEELS;
extern const FloatKey FRONT_WHEELS;
extern const FloatKey R_COLOR;
extern const FloatKey G_COLOR;
extern const FloatKey B_COLOR;
extern const FloatKey A_COLOR;
extern const IntKey POLIROVKA_TYPE;
extern const StringKey NOMER;
extern const StringKey REGION;
extern const IntFamily SKIN;
extern const IntKey CURRENT_SKIN;
extern const IntFamily ITEM_;
extern const IntKey HORN;
extern const IntKey GARAGE_DESIGN;
extern const IntFamily HOUSE_;
extern const IntFamily HOUSE_ARENDA;
extern const IntFamily REGION_;
extern const IntFamily REGION_0_;
extern const IntFamily REGION_1_;
extern const IntFamily REGION_2_;
extern const IntFamily REGION_3_;
extern const IntFamily REGION_4_;
extern const IntFamily REGION_5_;
extern const IntKey TUTORIAL_2;
extern const FloatKey PICK_X;
extern const FloatKey PICK_Y;
extern const IntKey CARRER;
extern const IntKey COMPLETE_CARRER;
extern const IntKey ORDERS;
extern const IntKey CARGO_ALL;
extern const IntKey FIRST_GRUZ;
extern const IntKey COMPANY;
extern const IntKey COMPANY_MONEY24;
extern const IntKey COMPANY_MONEY_ALL;
extern const IntKey COMPANY_GRUZ_ALL;
extern const StringKey MY_COMPANY_NAME;
extern const IntFamily DRIVER_;
extern const StringFamily DRIVER_NAME;
extern const IntFamily DRIVER_XP;
extern const IntFamily DRIVER_MONEY;
extern const StringKey DATE;
extern const IntFamily ZADANIE_;
extern const IntKey ZADANIE_STADION;
extern const IntKey COMPLETE_STORY;
extern const IntFamily BOOK_;
extern const IntKey ALL_BOOK;
extern const IntFamily PAZL_PART;
extern const IntFamily PARKING;
extern const IntFamily PARKING_REC;
extern const IntFamily PARKING_MEDAL;
extern const IntFamily RACING;
extern const IntFamily RACING_MEDAL;
extern const IntFamily RALLY;
extern const IntFamily RALLY_MEDAL;
extern const IntFamily TRAFFIC_LEVEL;
extern const IntFamily HILL;
extern const IntFamily PARKING_SEASON_;
extern const IntFamily RACING_SEASON_;
extern const IntFamily RALLY_SEASON_;
extern const IntFamily HILL_SEASON_;
extern const IntFamily TRAFFIC_SEASON_;
extern const IntKey RACIA_INCOMING;
extern const StringKey TRACK_PLAYLIST;
}  // namespace key

}  // namespace kovr
