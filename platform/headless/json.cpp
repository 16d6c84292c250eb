// Parsing and writing JSON text with the library's exceptions turned into error texts.
#include "platform/json.h"

namespace engine {

namespace detail {
std::string json_error_text(const std::exception& e) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    const auto end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}
}  // namespace detail

std::optional<Json> parse_json(std::string_view text, std::string& error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    error = detail::json_error_text(e);
    return std::nullopt;
  }
}

std::optional<std::string> write_json_text(const Json& value, std::string& error) {
  try {
    return value.dump();
  } catch (const Json::exception& e) {
    error = detail::json_error_text(e);
    return std::nullopt;
  }
}

}  // namespace engine
