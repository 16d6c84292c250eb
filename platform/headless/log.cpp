// The log sink: every line's text back to back in one buffer with an index, so keeping a line needs no allocation of its own.
#include "platform/log.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace engine {
namespace {

struct Entry {
  std::size_t begin;
  std::size_t size;
  LogLevel level;
};

// Past this many lines the oldest half is dropped.
constexpr std::size_t max_lines = 100000;

struct Sink {
  Sink() {
    // Room for a long session's lines from the start; both grow by doubling
    // past it, and dropping the oldest half keeps them bounded.
    text.reserve(1u << 20);
    entries.reserve(8192);
  }
  std::vector<char> text;
  std::vector<Entry> entries;
  std::string for_listener;  // its room is kept, so passing a line on allocates nothing
  std::function<void(LogLevel, const std::string&)> listener;
};

Sink& sink() {
  static Sink s;
  return s;
}

void drop_oldest_half(Sink& s) {
  const std::size_t drop = s.entries.size() / 2;
  const std::size_t from = s.entries[drop].begin;
  s.text.erase(s.text.begin(), s.text.begin() + static_cast<std::ptrdiff_t>(from));
  s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<std::ptrdiff_t>(drop));
  for (Entry& e : s.entries) e.begin -= from;
}

void keep(LogLevel level, std::string_view line) {
  auto& s = sink();
  // A kept line logged again moves with the buffer: copy it out first.
  if (!line.empty() && line.data() >= s.text.data() && line.data() < s.text.data() + s.text.size())
    return keep(level, std::string(line));
  if (s.entries.size() >= max_lines) drop_oldest_half(s);
  const std::size_t at = s.text.size();
  s.entries.push_back({at, line.size(), level});
  s.text.resize(at + line.size());
  std::copy(line.begin(), line.end(), s.text.begin() + static_cast<std::ptrdiff_t>(at));
  if (s.listener) {
    s.for_listener.assign(line);
    s.listener(level, s.for_listener);
  }
}

}  // namespace

std::size_t LogLines::size() const { return sink().entries.size(); }

std::string_view LogLines::operator[](std::size_t i) const {
  const Sink& s = sink();
  const Entry& e = s.entries[i];
  return {s.text.data() + e.begin, e.size};
}

LogLevel LogLines::level(std::size_t i) const { return sink().entries[i].level; }

void log(std::string_view line) { keep(LogLevel::Info, line); }

void log_warning(std::string_view line) { keep(LogLevel::Warning, line); }

void log_error(std::string_view line) {
  std::cerr << "kovr: " << line << '\n';
  keep(LogLevel::Error, line);
}

const LogLines& log_lines() {
  static const LogLines lines;
  return lines;
}

bool log_contains(std::string_view fragment) {
  for (std::string_view l : log_lines())
    if (l.find(fragment) != std::string_view::npos) return true;
  return false;
}

bool log_contains(std::string_view fragment, LogLevel level) {
  const LogLines& lines = log_lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines.level(i) == level && lines[i].find(fragment) != std::string_view::npos) return true;
  return false;
}

void clear_log() {
  sink().text.clear();
  sink().entries.clear();
}

void set_log_listener(std::function<void(LogLevel, const std::string&)> listener) {
  sink().listener = std::move(listener);
}

}  // namespace engine
