// JSON for plain records (the playlist): text to record and back, with a readable error instead of an exception.
//
// A record type gives to_json(Json&, const T&) and from_json(const Json&, T&)
// beside it; these functions wrap parsing, conversion and writing so that
// bad text, a wrong shape or bytes that are not UTF-8 come back as an error.
//
//   std::string error;
//   auto playlist = engine::read_json<Playlist>(text, error);
//   if (!playlist) engine::log("playlist: " + error);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Strict JSON: no comments, nothing after the value.
std::optional<Json> parse_json(std::string_view text, std::string& error);
// Compact text; nullopt when a string holds bytes that are not UTF-8.
std::optional<std::string> write_json_text(const Json& value, std::string& error);

namespace detail {
// The library's message without its "[json.exception...]" prefix.
std::string json_error_text(const std::exception& e);
}  // namespace detail

template <class T>
std::optional<T> read_json(std::string_view text, std::string& error) {
  auto j = parse_json(text, error);
  if (!j) return std::nullopt;
  try {
    return j->template get<T>();
  } catch (const nlohmann::json::exception& e) {
    error = "unexpected shape: " + detail::json_error_text(e);
    return std::nullopt;
  }
}

template <class T>
std::optional<std::string> write_json(const T& record, std::string& error) {
  Json j;
  try {
    j = record;
  } catch (const nlohmann::json::exception& e) {
    error = detail::json_error_text(e);
    return std::nullopt;
  }
  return write_json_text(j, error);
}

}  // namespace engine
