// The wall clock: dates for saves and screenshots, and played time.
#pragma once

#include <string>

namespace engine {

struct DateTime {
  int year = 2026, month = 6, day = 1, hour = 12, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Local now: the set time plus the real time the frames have run since it was
// set, so runs are repeatable.
DateTime now();
void set_now(const DateTime& t);
// "2026-06-01 12:00:00", "2026-06-01T12:00:00" or "2026-06-01"; false if not a date.
bool parse_date_time(const std::string& text, DateTime& out);
// The device's default text form: "01.06.2026 12:00:00".
std::string to_text(const DateTime& t);
// Pattern letters yyyy MM dd HH mm ss; anything else is copied.
std::string format(const DateTime& t, const std::string& pattern);
// Seconds since 1970 of this local time (no zone rules: the clock is local).
long long to_seconds(const DateTime& t);
// Clamped to the years 1 to 9999.
DateTime from_seconds(long long s);

}  // namespace engine
