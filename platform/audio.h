// Audio: clips, sources and one-shot sounds; nothing is heard, what plays and when is recorded.
//
// A source plays for its clip's length in game time (faster with a higher
// pitch), then stops by itself unless it loops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};
using AudioClipHandle = std::shared_ptr<const AudioClip>;

// Clips are assets: registered once by name, kept across resets. Registering
// a known name again updates its length and keeps the same handle.
AudioClipHandle audio_clip(std::string_view name, float length_seconds);
AudioClipHandle find_audio_clip(std::string_view name);  // nullptr if unknown

class AudioSource : public Component {
 public:
  AudioClipHandle clip;
  bool loop = false;
  float pitch = 1;
  float volume = 1;
  bool mute = false;
  float spatial_blend = 0;  // 0 flat, 1 fully positional
  float min_distance = 1;
  float max_distance = 500;
  bool play_on_enable = false;
  // Every play request, clip or not, so tests can see restarts.
  int play_count = 0;

  // From the start of the clip; no clip: nothing plays.
  void play();
  void stop();
  void pause();
  void unpause();
  bool is_playing() const;
  bool is_paused() const { return playing_ && paused_; }
  float playback_position() const;  // seconds into the clip
  bool is_playing_clip(std::string_view clip_name) const;
  // A sound on top of the clip, recorded on the source.
  void play_one_shot(AudioClipHandle one_shot, float volume_scale = 1);
  int one_shot_count = 0;
  AudioClipHandle last_one_shot;

  void on_enable() override;
  void on_disable() override;
  void on_update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double started_at_ = 0;   // game time of position 0 at the current pitch
  float paused_position_ = 0;
};

struct ClipAtPoint {
  AudioClipHandle clip;
  Vec3 position;
  float volume = 1;
  std::int64_t frame = 0;
};
void play_clip_at_point(AudioClipHandle clip, const Vec3& position, float volume = 1);
// Oldest first; only the latest few hundred are kept.
const std::vector<ClipAtPoint>& clips_played_at_point();

// The listener's master volume, 0..1 (class "AudioListener", field "volume").
float listener_volume();
void set_listener_volume(float volume);

}  // namespace engine
