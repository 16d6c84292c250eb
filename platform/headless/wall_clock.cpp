// The settable wall clock; it runs with the frames' real time.
#include "platform/wall_clock.h"

#include <cstdio>

#include "platform/engine.h"

namespace engine {
namespace {
// Keeps a wall clock as a base in seconds plus the real time that has passed since the base was
// set. now() adds the two and splits the sum into calendar fields; set_now() goes the other way
// and restarts the elapsed part. Both rely on to_seconds() and from_seconds(), which count from 1
// January 1970 with no time zone or leap seconds. Parsing and formatting work on the fields alone
// and leave the clock as it is.
struct ClockState {
  long long base = to_seconds(DateTime{});
  double set_at_real = 0;
};
ClockState& cs() {
  static ClockState c;
  return c;
}

// Years run from March here, so a leap day falls at the end and the month lengths fit one formula.
// For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
// 719468 gives day 0.
long long days_from_civil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

void wall_clock_reset() { cs() = ClockState{}; }

long long to_seconds(const DateTime& t) {
  return days_from_civil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400LL +
         t.hour * 3600LL + t.minute * 60LL + t.second;
}

DateTime from_seconds(long long s) {
  // Year 1 to 9999: the arithmetic below cannot overflow, whatever a file held.
  constexpr long long earliest = -62135596800LL, latest = 253402300799LL;
  s = s < earliest ? earliest : s > latest ? latest : s;
  // Rounds down for times before 1970, so rem stays in 0..86399: s = -1 gives day -1 and rem
  // 86399, which is 23:59:59.
  long long days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  long long rem = s - days * 86400;
  long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  DateTime t;
  t.year = static_cast<int>(y + (m <= 2));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

DateTime now() {
  double ran = real_time_since_startup() - cs().set_at_real;
  return from_seconds(cs().base + static_cast<long long>(ran));
}

void set_now(const DateTime& t) {
  cs().base = to_seconds(t);
  cs().set_at_real = real_time_since_startup();
}

bool parse_date_time(const std::string& text, DateTime& out) {
  DateTime t{};
  // A date without a time means midnight, whatever DateTime starts with.
  t.hour = t.minute = t.second = 0;
  char sep = ' ';
  int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                      &t.second);
  // Three fields are a bare date and seven a full date and time; a count between them is a time
  // cut short.
  if (n != 3 && n != 7) return false;
  if (n == 7 && sep != ' ' && sep != 'T') return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  out = t;
  return true;
}

std::string format(const DateTime& t, const std::string& pattern) {
  std::string out;
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  for (std::size_t i = 0; i < pattern.size();) {
    // Case matters: "MM" is the month and "mm" the minutes. Near the end compare() sees a shorter
    // piece, so a lone "d" matches nothing and is copied as text.
    auto at = [&](const char* tok) { return pattern.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
    if (at("yyyy")) {
      char b[8];
      std::snprintf(b, sizeof b, "%04d", t.year);
      out += b;
      i += 4;
    } else if (at("MM")) {
      out += two(t.month), i += 2;
    } else if (at("dd")) {
      out += two(t.day), i += 2;
    } else if (at("HH")) {
      out += two(t.hour), i += 2;
    } else if (at("mm")) {
      out += two(t.minute), i += 2;
    } else if (at("ss")) {
      out += two(t.second), i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string to_text(const DateTime& t) { return format(t, "dd.MM.yyyy HH:mm:ss"); }

}  // namespace engine
