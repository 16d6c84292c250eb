// The sky and time-of-day component: the hour of the day cycle, day and night, weather, sun and ambient colours.
//
// The game's clock derives from SkyBase, may replace its clock step, and
// refreshes its lights in on_sky_update(), which runs every frame after the
// hour has moved. On each ambient refresh the sky sets the scene's ambient
// light (platform/rendering.h) to the colour of the hour.
#pragma once

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

enum class SkyWeather { Clear = 1, Storm = 2 };
enum class CloudCover { Few = 2, Overcast = 5 };

class SkyBase : public Component {
 public:
  float hour = 12.0f;  // 0..24
  float sunrise_hour = 6.0f;
  float sunset_hour = 18.0f;
  // While set, the hour moves on with game time: a whole day takes
  // day_length_minutes of it.
  bool progress_time = false;
  float day_length_minutes = 24.0f;

  SkyWeather weather = SkyWeather::Clear;
  CloudCover clouds = CloudCover::Few;
  Color day_ambient_color{0.5f, 0.5f, 0.5f, 1.0f};
  Color night_ambient_color{0.12f, 0.14f, 0.2f, 1.0f};
  Color sun_light_color{1.0f, 0.95f, 0.85f, 1.0f};
  // Seconds between the sky's own light and ambient refreshes (0: every frame).
  float light_update_interval = 0.0f;
  float ambient_update_interval = 0.0f;

  bool is_day() const { return hour >= sunrise_hour && hour < sunset_hour; }
  bool is_night() const { return !is_day(); }
  // Wraps the hour into 0..24 (24 itself reads as 0).
  void check_range();
  // True on the frames when the interval has run out since the last refresh.
  bool light_update_due() const { return light_due_; }
  bool ambient_update_due() const { return ambient_due_; }
  // The ambient colour of the hour: the day colour by day, the night colour at night.
  Color current_ambient() const { return is_day() ? day_ambient_color : night_ambient_color; }

  // Sets the scene's ambient light to the colour of the start hour.
  void on_start() override;
  void on_update() override;

 protected:
  // The clock's part of each frame: by default the hour moves with game time
  // (while progress_time is set) and wraps. A game clock may replace it.
  virtual void clock_step();
  virtual void on_sky_update() {}

 private:
  float light_timer_ = 0;
  float ambient_timer_ = 0;
  bool light_due_ = true;
  bool ambient_due_ = true;
};

}  // namespace engine
