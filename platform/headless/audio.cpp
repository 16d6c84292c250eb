// Audio: the clip catalogue, play time of sources in game time, and the one-shot record.
#include "platform/audio.h"

#include <cmath>
#include <map>

#include "platform/class_state.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& clips() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> c;
  return c;
}

std::vector<ClipAtPoint>& at_point() {
  static std::vector<ClipAtPoint> r;
  return r;
}

float master_volume = 1;

const ClassState listener_state{"AudioListener", {field("volume", master_volume, 1.0f)}};

// Only the record of clips played at a point is cleared. The catalogue keeps its clips, so their
// names still resolve after a reset.
const bool audio_reset_hook = [] {
  on_engine_reset([] { at_point().clear(); });
  return true;
}();

// is_playing and clip can be read but not set: their setters refuse every value by returning
// false.
const InstanceFields audio_source_fields = InstanceFields::of<AudioSource>(
    "AudioSource",
    {InstanceField{"is_playing",
                   [](void* o) { return std::string(static_cast<AudioSource*>(o)->is_playing() ? "true" : "false"); },
                   [](void* o) { return std::optional<FieldValue>(static_cast<AudioSource*>(o)->is_playing()); },
                   [](void*, const FieldValue&) { return false; }},
     InstanceField{"clip",
                   [](void* o) {
                     auto& c = static_cast<AudioSource*>(o)->clip;
                     return c ? "\"" + c->name + "\"" : std::string("none");
                   },
                   [](void* o) {
                     auto& c = static_cast<AudioSource*>(o)->clip;
                     return std::optional<FieldValue>(c ? c->name : std::string());
                   },
                   [](void*, const FieldValue&) { return false; }},
     member("volume", &AudioSource::volume), member("mute", &AudioSource::mute), member("loop", &AudioSource::loop),
     member("pitch", &AudioSource::pitch), member("play_on_enable", &AudioSource::play_on_enable),
     member("play_count", &AudioSource::play_count), member("one_shot_count", &AudioSource::one_shot_count)});

}  // namespace

// An existing clip is updated in place, so whoever holds its handle sees the new length.
AudioClipHandle audio_clip(std::string_view name, float length_seconds) {
  auto it = clips().find(name);
  if (it == clips().end()) it = clips().emplace(std::string(name), std::make_shared<AudioClip>()).first;
  it->second->name = it->first;
  it->second->length = length_seconds;
  return it->second;
}

AudioClipHandle find_audio_clip(std::string_view name) {
  auto it = clips().find(name);
  return it == clips().end() ? nullptr : it->second;
}

// Starts from the top even when already playing. A call without a clip is still counted, but
// nothing plays.
void AudioSource::play() {
  ++play_count;
  playing_ = clip != nullptr;
  paused_ = false;
  started_at_ = time();
}

void AudioSource::stop() { playing_ = paused_ = false; }

void AudioSource::pause() {
  if (!is_playing()) return;
  // Read before paused_ is set, because playback_position() returns the stored value once paused.
  paused_position_ = playback_position();
  paused_ = true;
}

void AudioSource::unpause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  // Moves the start back so the position carries on. Paused at 3 with pitch 2, the start becomes
  // 1.5 seconds ago, and 1.5 times 2 gives 3 again. Pitch 0 is kept out of the division.
  started_at_ = time() - (pitch != 0 ? paused_position_ / std::fabs(pitch) : 0);
}

float AudioSource::playback_position() const {
  if (!playing_) return 0;
  if (paused_) return paused_position_;
  float pos = static_cast<float>(time() - started_at_) * std::fabs(pitch);
  // Ten seconds at pitch 1.5 make 15, which in a looping clip of length 4 is position 3. The
  // length test keeps a zero divisor out of fmod.
  if (loop && clip && clip->length > 0) pos = std::fmod(pos, clip->length);
  return pos;
}

bool AudioSource::is_playing() const {
  if (!playing_ || paused_ || !clip) return false;
  // A loop has no end. Otherwise a 4 second clip at pitch 2 ends after 2 seconds, and pitch -2
  // takes just as long.
  if (loop) return true;
  return static_cast<float>(time() - started_at_) * std::fabs(pitch) < clip->length;
}

bool AudioSource::is_playing_clip(std::string_view clip_name) const {
  return is_playing() && clip && clip->name == clip_name;
}

// Leaves the playing state alone, so a one-shot never makes is_playing() true.
void AudioSource::play_one_shot(AudioClipHandle one_shot, float) {
  if (!one_shot) return;
  ++one_shot_count;
  last_one_shot = std::move(one_shot);
}

void AudioSource::on_enable() {
  if (play_on_enable) play();
}

// A disabled source falls silent, and a re-enabled one starts from the top.
void AudioSource::on_disable() { stop(); }

// Once a clip has ended it stays ended, even if looping is switched on later.
void AudioSource::on_update() {
  // With pause ruled out, is_playing() is false here only because the clip ran out or was taken
  // away.
  if (playing_ && !paused_ && !is_playing()) playing_ = false;
}

void play_clip_at_point(AudioClipHandle clip, const Vec3& position, float volume) {
  auto& r = at_point();
  // Keeps the record to 512 entries. Dropping the oldest 256 together makes erasing rare, but it
  // shifts the indexes of those that remain.
  if (r.size() >= 512) r.erase(r.begin(), r.begin() + 256);
  r.push_back({std::move(clip), position, volume, frame_count()});
}

const std::vector<ClipAtPoint>& clips_played_at_point() { return at_point(); }

float listener_volume() { return master_volume; }
void set_listener_volume(float volume) { master_volume = clamp01(volume); }

}  // namespace engine
