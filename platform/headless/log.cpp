#include "platform/log.h"

#include <iostream>

namespace engine {
namespace {
struct Sink {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> listener;
};
Sink& sink() {
  static Sink s;
  return s;
}
}  // namespace

void log(std::string_view line) {
  auto& s = sink();
  s.lines.emplace_back(line);
  if (s.lines.size() > 100000) s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
  if (s.listener) s.listener(s.lines.back());
}

void log_error(std::string_view line) {
  std::cerr << "kovr: " << line << '\n';
  log(line);
}

const std::vector<std::string>& log_lines() { return sink().lines; }

bool log_contains(std::string_view fragment) {
  for (const auto& l : sink().lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void clear_log() { sink().lines.clear(); }

void set_log_listener(std::function<void(const std::string&)> listener) { sink().listener = std::move(listener); }

}  // namespace engine
