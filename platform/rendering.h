// Rendering state: animation, particles, lights, materials, renderers, sprites, 3D text, cameras and immediate-mode drawing.
//
// Nothing is drawn; every value is recorded so tests and the runner can read
// it. Cameras project with a real pinhole model so screen-space logic works.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

// ---- animation -------------------------------------------------------------

// The state both animation components share: the clip playing, parameters by
// name, and counters that make restarts observable.
class AnimationPlayer : public Component {
 public:
  std::string default_clip;  // what an enable starts from; empty: keeps the current clip
  float speed = 1;
  int play_count = 0;
  int enable_count = 0;      // switching the component off and on again restarts it

  void play(std::string_view clip);
  void cross_fade(std::string_view clip, float seconds);
  void stop();
  bool is_playing() const { return playing_; }
  bool is_playing(std::string_view clip) const { return playing_ && current_clip_ == clip; }
  const std::string& current_clip() const { return current_clip_; }
  float last_cross_fade_seconds() const { return cross_fade_seconds_; }

  void set_bool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool get_bool(std::string_view name) const;  // false if never set
  void set_float(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float get_float(std::string_view name) const;
  void set_int(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int get_int(std::string_view name) const;
  void set_trigger(std::string_view name) { bools_[std::string(name)] = true; }
  void reset_trigger(std::string_view name) { bools_[std::string(name)] = false; }

  void on_enable() override;

 private:
  std::string current_clip_;
  bool playing_ = false;
  float cross_fade_seconds_ = 0;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
};

// Inverse-kinematics goals of a humanoid animator, set in its IK pass.
enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };
enum class AvatarIKHint { LeftElbow = 0, RightElbow = 1 };

// A component beside an animator that places IK goals in the animator's IK pass.
class AnimatorIkListener {
 public:
  virtual ~AnimatorIkListener() = default;
  virtual void on_animator_ik(int layer) = 0;
};

// A state-machine animator and a plain clip player; the same recorded state.
class Animator final : public AnimationPlayer {
 public:
  struct IkGoal {
    Vec3 position;
    Quat rotation = Quat::identity();
    float position_weight = 0;
    float rotation_weight = 0;
  };
  struct IkHint {
    Vec3 position;
    float weight = 0;
  };
  void set_ik_position(AvatarIKGoal g, const Vec3& p) { goals_[index(g)].position = p; }
  void set_ik_rotation(AvatarIKGoal g, const Quat& q) { goals_[index(g)].rotation = q; }
  void set_ik_position_weight(AvatarIKGoal g, float w) { goals_[index(g)].position_weight = w; }
  void set_ik_rotation_weight(AvatarIKGoal g, float w) { goals_[index(g)].rotation_weight = w; }
  void set_ik_hint_position(AvatarIKHint h, const Vec3& p) { hints_[index(h)].position = p; }
  void set_ik_hint_position_weight(AvatarIKHint h, float w) { hints_[index(h)].weight = w; }
  const IkGoal& ik_goal(AvatarIKGoal g) const { return goals_[index(g)]; }
  const IkHint& ik_hint(AvatarIKHint h) const { return hints_[index(h)]; }
  // The IK pass: every enabled listener on the same object places its goals.
  void on_late_update() override;

 private:
  template <class E>
  static std::size_t index(E e) { return static_cast<std::size_t>(e); }
  IkGoal goals_[2];
  IkHint hints_[2];
};
class Animation final : public AnimationPlayer {};

// ---- particles -------------------------------------------------------------

class ParticleSystem : public Component {
 public:
  bool play_on_enable = false;
  bool emission_enabled = true;
  float rate_over_time = 10;
  float start_size = 1;
  float start_speed = 5;
  Color start_color;
  int max_particles = 1000;
  int play_count = 0;

  void play();
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }

  void on_enable() override;
  void on_disable() override { playing_ = false; }

 private:
  bool playing_ = false;
};

// ---- lights ----------------------------------------------------------------

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  float intensity = 1;
  float range = 10;
  float spot_angle = 30;  // degrees
  Color color;
  std::string flare;      // empty: no flare
};

// ---- materials and renderers -----------------------------------------------

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kMainTexture = "_MainTex";

// Shared by reference: every renderer holding the same material sees a change.
// Textures are asset names (empty: none).
class Material {
 public:
  explicit Material(std::string material_name = {}) : name(std::move(material_name)) {}
  std::string name;

  std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  bool has_property(std::string_view property) const;
  Color get_color(std::string_view property) const;  // white if never set
  void set_color(std::string_view property, const Color& c) { colors_[std::string(property)] = c; }
  float get_float(std::string_view property) const;  // 0 if never set
  void set_float(std::string_view property, float v) { floats_[std::string(property)] = v; }
  std::string get_texture(std::string_view property) const;  // empty if never set
  void set_texture(std::string_view property, std::string texture) {
    textures_[std::string(property)] = std::move(texture);
  }
  Vec2 get_texture_offset(std::string_view property) const;
  void set_texture_offset(std::string_view property, const Vec2& offset) { offsets_[std::string(property)] = offset; }

  Color main_color() const { return get_color(kMainColor); }
  void set_main_color(const Color& c) { set_color(kMainColor, c); }
  std::string main_texture() const { return get_texture(kMainTexture); }
  void set_main_texture(std::string texture) { set_texture(kMainTexture, std::move(texture)); }
  Vec2 main_texture_offset() const { return get_texture_offset(kMainTexture); }
  void set_main_texture_offset(const Vec2& offset) { set_texture_offset(kMainTexture, offset); }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::map<std::string, Vec2, std::less<>> offsets_;
};

// The scene's material assets by name, made on first use; a reset drops them.
std::shared_ptr<Material> material_asset(std::string_view name);

class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> materials;

  // The first slot as shared with other renderers.
  std::shared_ptr<Material> shared_material() const { return materials.empty() ? nullptr : materials.front(); }
  void set_shared_material(std::shared_ptr<Material> m);
  // This renderer's own copy of the first slot, made on first use, so a
  // change here leaves the other renderers alone.
  std::shared_ptr<Material> material();

  // Whether any camera sees it; a change sends became-visible or
  // became-invisible to the object's components.
  bool is_visible() const { return visible_; }
  void set_visible(bool visible);

 private:
  std::shared_ptr<Material> own_;
  bool visible_ = true;
};

class SpriteRenderer : public Component {
 public:
  std::string sprite;  // empty: none
  Color color;
};

class Text3D : public Component {
 public:
  std::string text;
  Color color;
};

// ---- cameras ---------------------------------------------------------------

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

// Sees along its object's forward, up its object's up, over the whole screen.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float near_clip = 0.3f;
  float far_clip = 1000;
  float field_of_view = 60;  // vertical, degrees
  int culling_mask = -1;     // every layer
  float depth = 0;

  int pixel_width() const;   // the display's resolution
  int pixel_height() const;
  float aspect() const;

  // Pixels from the bottom left; z is the distance in front of the camera
  // (negative: behind it).
  Vec3 world_to_screen_point(const Vec3& world) const;
  // z is the distance in front of the camera.
  Vec3 screen_to_world_point(const Vec3& screen) const;
  // From the near plane through the pixel.
  Ray screen_point_to_ray(const Vec3& screen) const;

  void on_destroy() override { gone_ = true; }

 private:
  friend Camera* main_camera();
  friend std::vector<Camera*> all_cameras();
  bool gone_ = false;
};

// The first active, enabled camera on an object tagged "MainCamera".
// The scene's ambient light, part of the rendering state: the sky sets it on
// its ambient refreshes, a component may hold it; grey after an engine reset.
// The runner reads it as RenderSettings.ambientLight.
inline constexpr Color kDefaultAmbientLight{0.5f, 0.5f, 0.5f, 1.0f};
Color ambient_light();
void set_ambient_light(const Color& c);

Camera* main_camera();
std::vector<Camera*> all_cameras();  // active and enabled, oldest first

// ---- immediate-mode drawing ------------------------------------------------

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels from the top left
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct GuiDrawCall {
  Rect rect;
  std::string texture;
  Color color;
  int depth = 0;
  std::int64_t frame = 0;
};

int gui_depth();
void set_gui_depth(int depth);
Color gui_color();
void set_gui_color(const Color& c);
// Draws with the current colour, or with the given one.
void gui_draw_texture(const Rect& rect, std::string_view texture);
void gui_draw_texture(const Rect& rect, std::string_view texture, const Color& color);
std::optional<GuiDrawCall> last_gui_draw();
int gui_draws_this_frame();

// A one-pixel texture of one colour (fades and arrows), named "texture_1x1_N".
std::string create_texture_1x1(const Color& color = {});
std::optional<Color> texture_1x1_color(std::string_view name);
void set_texture_1x1_color(std::string_view name, const Color& color);

}  // namespace engine
