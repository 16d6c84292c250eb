#include "platform/log.h"

#include <iostream>

namespace engine {
namespace {
struct Sink {
  std::vector<std::string> lines;
  std::vector<LogLevel> levels;  // one per line
  std::function<void(LogLevel, const std::string&)> listener;
};
Sink& sink() {
  static Sink s;
  return s;
}

void keep(LogLevel level, std::string_view line) {
  auto& s = sink();
  s.lines.emplace_back(line);
  s.levels.push_back(level);
  if (s.lines.size() > 100000) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + 50000);
    s.levels.erase(s.levels.begin(), s.levels.begin() + 50000);
  }
  if (s.listener) s.listener(level, s.lines.back());
}
}  // namespace

void log(std::string_view line) { keep(LogLevel::Info, line); }

void log_warning(std::string_view line) { keep(LogLevel::Warning, line); }

void log_error(std::string_view line) {
  std::cerr << "kovr: " << line << '\n';
  keep(LogLevel::Error, line);
}

const std::vector<std::string>& log_lines() { return sink().lines; }

bool log_contains(std::string_view fragment) {
  for (const auto& l : sink().lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

bool log_contains(std::string_view fragment, LogLevel level) {
  const auto& s = sink();
  for (std::size_t i = 0; i < s.lines.size(); ++i)
    if (s.levels[i] == level && s.lines[i].find(fragment) != std::string::npos) return true;
  return false;
}

void clear_log() {
  sink().lines.clear();
  sink().levels.clear();
}

void set_log_listener(std::function<void(LogLevel, const std::string&)> listener) {
  sink().listener = std::move(listener);
}

}  // namespace engine
