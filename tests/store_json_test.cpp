// The stores' texts written straight from their maps: byte for byte what the JSON library writes, and read back whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/store_json.h"

namespace {

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
namespace detail = engine::detail;

// Gives the reference text the stores' own writers are held to: no indentation, non-ASCII
// characters left as they are, and bytes that are not UTF-8 turned into the replacement character.
// The library's default handler would throw on such bytes instead.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// JSON has no number for NaN or the infinities and the library would write null, which loses which
// one it was. They are therefore expected as strings.
Json float_json(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

// The documents as the library builds them.
Json settings_body(const detail::SettingsValues& values) {
  // The three sections are there even when nothing is stored, so an empty store still gives three
  // empty objects.
  Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      doc["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc["float"][key] = float_json(*f);
    else
      doc["string"][key] = std::get<std::string>(value);
  }
  return doc;
}

// Builds an array of {"Key", "Value"} objects in the order of the map, so the entries come out
// sorted by key. to_json turns a value into its JSON form, which lets the floats go through
// float_json.
template <class T, class F>
Json list(const std::map<std::string, T>& values, F to_json) {
  Json out = Json::array();
  for (const auto& [k, v] : values) out.push_back({{"Key", k}, {"Value", to_json(v)}});
  return out;
}

// The order of these assignments does not show in the text: the object is a std::map, so BoolData
// is written first and StringData last.
Json save_doc(const detail::SaveContent& c) {
  Json doc = Json::object();
  doc["StringData"] = list(c.strings, [](const std::string& v) { return Json(v); });
  doc["IntData"] = list(c.ints, [](int v) { return Json(v); });
  doc["FloatData"] = list(c.floats, float_json);
  doc["BoolData"] = list(c.bools, [](bool v) { return Json(v); });
  return doc;
}

// The text with a zero byte needs its length of 12, or the string would end after "nul ". The two
// texts with stray high bytes are not valid UTF-8 and take a path of their own in the test.
const std::vector<std::string> awkward_texts = {
    "",
    "plain",
    "Грузовик КАМАЗ «Ё» №7",
    "quote \" backslash \\ slash /",
    std::string("nul \0 inside", 12),
    "\b\f\n\r\t\x01\x1f\x7f",
    "emoji \xF0\x9F\x9A\x9A",
    "bad \xC3 byte",
    "\xFF\xFE lead",
    "{\"tracks\": [\"/music/a.mp3\"]}",
};

// The values cover what a float writer can get wrong: the sign of zero, fractions without an exact
// form, the change to exponents, the limits of the range, a denormal and the three values that are
// no JSON numbers.
const std::vector<float> awkward_floats = {
    0.0f, -0.0f, 0.1f, 1.0f, -1.5f, 1.0f / 3.0f, 100.0f, 1e7f, 1.2345678e-5f, 3.4e38f,
    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
};

const std::vector<int> awkward_ints = {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

TEST(StoreJson, BothTextsAreTheLibrarysBytesAndReadBack) {
  struct Case {
    const char* name;
    detail::SettingsValues settings;
    detail::SaveContent save;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, {}});
  Case mixed{"every awkward value", {}, {}};
  for (std::size_t i = 0; i < awkward_texts.size(); ++i) {
    const std::string& t = awkward_texts[i];
    // The texts at index 7 and 8 come here, and are stored under the plain keys "S7" and "S8".
    if (!detail::valid_utf8(t)) {
      // Keys are refused unless UTF-8; values keep what they were given.
      mixed.settings["S" + std::to_string(i)] = t;
      mixed.save.strings["S" + std::to_string(i)] = t;
      continue;
    }
    // The settings key has a prefix and so is never empty, while the save uses the bare text and
    // thereby also covers the empty key.
    mixed.settings["key " + t] = t;
    mixed.save.strings[t] = t;
    mixed.save.bools[t] = i % 2 == 0;
  }
  for (std::size_t i = 0; i < awkward_floats.size(); ++i) {
    mixed.settings["F" + std::to_string(i)] = awkward_floats[i];
    mixed.save.floats["F" + std::to_string(i)] = awkward_floats[i];
  }
  for (std::size_t i = 0; i < awkward_ints.size(); ++i) {
    mixed.settings["I" + std::to_string(i)] = awkward_ints[i];
    mixed.save.ints["I" + std::to_string(i)] = awkward_ints[i];
  }
  cases.push_back(mixed);
  // Fifty numbered keys also test the order: as text, "HOUSE_10" comes before "HOUSE_2".
  Case only_ints{"one section only", {}, {}};
  for (int i = 0; i < 50; ++i) {
    only_ints.settings["HOUSE_" + std::to_string(i)] = i * 37;
    only_ints.save.ints["HOUSE_" + std::to_string(i)] = i * 37;
  }
  cases.push_back(only_ints);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings: the body the reader hashes, and the whole file around it.
    const std::string text = detail::settings_to_text(c.settings);
    Json whole = settings_body(c.settings);
    const Json parsed = Json::parse(text);
    ASSERT_TRUE(parsed.contains("checksum"));
    // The checksum is copied from the text under test, so the comparison covers its place and
    // form; whether its value is right is decided by settings_from_text() below.
    whole["checksum"] = parsed["checksum"];
    EXPECT_EQ(text, dump(whole) + "\n");
    detail::SettingsValues back;
    std::string why;
    std::vector<std::string> warnings;
    ASSERT_TRUE(detail::settings_from_text(text, back, why, warnings)) << why;
    EXPECT_EQ(back.size(), c.settings.size());

    // The save document.
    const std::string doc = detail::save_content_to_text(c.save);
    // Unlike the settings file, this document ends without a newline.
    EXPECT_EQ(doc, dump(save_doc(c.save)));
    auto read = detail::save_content_from_text(doc, why);
    ASSERT_TRUE(read.has_value()) << why;
    EXPECT_EQ(read->ints, c.save.ints);
    EXPECT_EQ(read->bools, c.save.bools);
    ASSERT_EQ(read->floats.size(), c.save.floats.size());
    for (const auto& [k, v] : c.save.floats) {
      const float r = read->floats.at(k);
      // Comparing the maps as a whole would fail, because NaN is unequal to itself, and would take
      // -0.0 for 0.0. Hence the separate NaN and sign checks.
      EXPECT_TRUE(std::isnan(v) ? std::isnan(r) : std::signbit(r) == std::signbit(v) && r == v) << k;
    }
  }
}

}  // namespace
