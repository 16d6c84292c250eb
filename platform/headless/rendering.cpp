// Rendering state: animation and particle records, materials, the camera's projection and the drawing record.
#include "platform/rendering.h"

#include <algorithm>
#include <cmath>

#include "platform/class_state.h"
#include "platform/display.h"
#include "platform/ui.h"

namespace engine {
namespace {

// Never freed: cameras leave it from their destructors, which can run as the
// process ends, after ordinary statics are gone.
std::vector<Camera*>& cameras() {
  static auto* c = new std::vector<Camera*>;
  return *c;
}

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& material_assets() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> m;
  return m;
}

// The count is valid only for the frame in count_frame; readers compare the two instead of relying
// on a per-frame reset.
struct GuiState {
  int depth = 0;
  Color color;
  std::optional<GuiDrawCall> last;
  std::int64_t count_frame = -1;
  int count = 0;
  std::map<std::string, Color, std::less<>> textures;
  int next_texture = 1;
};

GuiState& gui() {
  static GuiState g;
  return g;
}

Color& ambient() {
  static Color c = kDefaultAmbientLight;
  return c;
}

// Clearing the map drops only its own references, so a material still held by a renderer lives on.
// The camera list is left alone, because each camera adds and removes itself.
const bool rendering_reset_hook = [] {
  on_engine_reset([] {
    material_assets().clear();
    gui() = GuiState{};
    ambient() = kDefaultAmbientLight;
  });
  return true;
}();

// The ambient light shows as text and can be reset, but it yields no field value and refuses to be
// set.
const ClassState render_settings_state{
    "RenderSettings",
    {StaticField{"ambientLight", [] { return color_text(ambient()); }, [] { return std::optional<FieldValue>(); },
                 [](const FieldValue&) { return false; }, [] { ambient() = kDefaultAmbientLight; }}}};

}  // namespace

Color ambient_light() { return ambient(); }
void set_ambient_light(const Color& c) { ambient() = c; }

namespace {

// Returns a copy, so the caller holds no reference into the map.
template <class M, class T>
T lookup(const M& map, std::string_view key, T fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// Makes a color field that can be read as text only: it has no field value, and setting it returns
// false.
template <class C>
InstanceField color_member(std::string name, Color C::*ptr) {
  return InstanceField{std::move(name), [ptr](void* o) { return color_text(static_cast<C*>(o)->*ptr); },
                       [](void*) { return std::optional<FieldValue>(); },
                       [](void*, const FieldValue&) { return false; }};
}

const InstanceFields light_fields = InstanceFields::of<Light>(
    "Light", {member("intensity", &Light::intensity), member("range", &Light::range),
              member("spot_angle", &Light::spot_angle), color_member("color", &Light::color),
              member("flare", &Light::flare)});

const InstanceFields camera_fields = InstanceFields::of<Camera>(
    "Camera", {member("near_clip", &Camera::near_clip), member("far_clip", &Camera::far_clip),
               member("field_of_view", &Camera::field_of_view), member("culling_mask", &Camera::culling_mask),
               member("depth", &Camera::depth)});

const InstanceFields animation_fields = InstanceFields::of<AnimationPlayer>(
    "AnimationPlayer",
    {InstanceField{"current_clip",
                   [](void* o) { return "\"" + static_cast<AnimationPlayer*>(o)->current_clip() + "\""; },
                   [](void* o) { return std::optional<FieldValue>(static_cast<AnimationPlayer*>(o)->current_clip()); },
                   [](void*, const FieldValue&) { return false; }},
     member("speed", &AnimationPlayer::speed), member("play_count", &AnimationPlayer::play_count),
     member("enable_count", &AnimationPlayer::enable_count)});

const InstanceFields particle_fields = InstanceFields::of<ParticleSystem>(
    "ParticleSystem",
    {member("emission_enabled", &ParticleSystem::emission_enabled),
     member("rate_over_time", &ParticleSystem::rate_over_time), member("start_size", &ParticleSystem::start_size),
     member("start_speed", &ParticleSystem::start_speed), member("max_particles", &ParticleSystem::max_particles),
     member("play_count", &ParticleSystem::play_count)});

const InstanceFields sprite_fields =
    InstanceFields::of<SpriteRenderer>("SpriteRenderer", {member("sprite", &SpriteRenderer::sprite),
                                                          color_member("color", &SpriteRenderer::color)});
const InstanceFields text3d_fields = InstanceFields::of<Text3D>("Text3D", {member("text", &Text3D::text)});

// The image-plane half extents at unit distance.
struct Lens {
  float half_w, half_h;
};
Lens lens(const Camera& c) {
  // The clamp keeps the tangent finite and above zero, as the projection divides by it. With a
  // field of view of 90 and an aspect of 2, half_h is 1 and half_w is 2.
  float fov = std::clamp(c.field_of_view, 1e-3f, 179.0f);
  float half_h = std::tan(fov * 0.5f * kDeg2Rad);
  return {half_h * c.aspect(), half_h};
}

}  // namespace

// ---- animation -------------------------------------------------------------------

void AnimationPlayer::play(std::string_view clip) {
  current_clip_ = std::string(clip);
  playing_ = true;
  // Clears the fade time a previous cross_fade may have left.
  cross_fade_seconds_ = 0;
  ++play_count;
}

void AnimationPlayer::cross_fade(std::string_view clip, float seconds) {
  // Must come first, because play sets the fade time to zero.
  play(clip);
  cross_fade_seconds_ = seconds;
}

// The clip name stays, so current_clip still tells what played last.
void AnimationPlayer::stop() { playing_ = false; }

bool AnimationPlayer::get_bool(std::string_view name) const { return lookup(bools_, name, false); }
float AnimationPlayer::get_float(std::string_view name) const { return lookup(floats_, name, 0.0f); }
int AnimationPlayer::get_int(std::string_view name) const { return lookup(ints_, name, 0); }

// Starts the default clip without going through play, so play_count counts only explicit calls.
void AnimationPlayer::on_enable() {
  ++enable_count;
  if (!default_clip.empty()) {
    current_clip_ = default_clip;
    playing_ = true;
  }
}

void Animator::on_late_update() {
  // Walks all components of the object and calls those that implement the listener interface and
  // are active and enabled.
  for (const auto& c : game_object().components())
    if (auto* listener = dynamic_cast<AnimatorIkListener*>(c.get()); listener && c->is_active_and_enabled())
      listener->on_animator_ik(0);
}

// ---- particles -------------------------------------------------------------------

void ParticleSystem::play() {
  playing_ = true;
  ++play_count;
}

void ParticleSystem::on_enable() {
  // Goes through play, so an automatic start raises play_count too.
  if (play_on_enable) play();
}

// ---- materials and renderers -------------------------------------------------------

bool Material::has_property(std::string_view p) const {
  return colors_.contains(p) || floats_.contains(p) || textures_.contains(p) || offsets_.contains(p);
}
// A missing name gives a default value in these getters; has_property tells that apart from a
// stored default.
Color Material::get_color(std::string_view p) const { return lookup(colors_, p, Color{}); }
float Material::get_float(std::string_view p) const { return lookup(floats_, p, 0.0f); }
std::string Material::get_texture(std::string_view p) const { return lookup(textures_, p, std::string()); }
Vec2 Material::get_texture_offset(std::string_view p) const { return lookup(offsets_, p, Vec2{}); }

// Creates the material on first request. Later requests for the same name share that object, and
// so see each other's changes, until an engine reset empties the map.
std::shared_ptr<Material> material_asset(std::string_view name) {
  auto& m = material_assets();
  auto it = m.find(name);
  if (it == m.end()) it = m.emplace(std::string(name), std::make_shared<Material>(std::string(name))).first;
  return it->second;
}

// Replaces only the first slot. The renderer's own copy is not updated here, so the next call to
// material() copies the new one.
void Renderer::set_shared_material(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

// Gives the renderer a private copy, so that changing it does not alter a material shared with
// others. The copy takes the first slot, and later calls return it until another material is put
// there.
std::shared_ptr<Material> Renderer::material() {
  if (materials.empty()) materials.push_back(std::make_shared<Material>());
  if (materials.front() != own_) {
    own_ = materials.front() ? materials.front()->copy() : std::make_shared<Material>();
    materials.front() = own_;
  }
  return own_;
}

void Renderer::set_visible(bool visible) {
  if (visible == visible_) return;
  // Stored before the message goes out, so a listener that sets the same value again returns early
  // instead of looping.
  visible_ = visible;
  send_became_visible(game_object(), visible);
}

// ---- cameras ---------------------------------------------------------------------

Camera::Camera() { cameras().push_back(this); }
// Takes the pointer out of the list, so the list never keeps a destroyed camera.
Camera::~Camera() { std::erase(cameras(), this); }

// At least one pixel, so that aspect and the screen conversions never divide by zero.
int Camera::pixel_width() const { return std::max(1, screen_width()); }
int Camera::pixel_height() const { return std::max(1, screen_height()); }
float Camera::aspect() const { return static_cast<float>(pixel_width()) / static_cast<float>(pixel_height()); }

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
  const Transform& t = transform();
  // Moves the point into camera space, where z is the distance along the view direction.
  Vec3 local = t.rotation().inverse() * (world - t.position());
  // A point in the camera's own plane has no image; keep it finite.
  float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  Lens l = lens(*this);
  // Maps the visible area to -1..1. With half extents 2 and 1 on a 200 by 100 screen, local (1, 0,
  // 2) gives nx 0.25 and ny 0, so the result is (125, 50, 2). A point behind the camera gets a
  // negative z, by which callers can tell it from a visible one.
  float nx = local.x / (z * l.half_w), ny = local.y / (z * l.half_h);
  return {(nx + 1) * 0.5f * static_cast<float>(pixel_width()), (ny + 1) * 0.5f * static_cast<float>(pixel_height()),
          local.z};
}

namespace {
// Undoes the pixel mapping: on that 200 by 100 screen, x 125 becomes nx 0.25. The z stays 1, so
// multiplying by a depth reaches the plane at that depth.
Vec3 view_direction(const Camera& c, const Vec3& screen) {
  Lens l = lens(c);
  float nx = 2 * screen.x / static_cast<float>(c.pixel_width()) - 1;
  float ny = 2 * screen.y / static_cast<float>(c.pixel_height()) - 1;
  return {nx * l.half_w, ny * l.half_h, 1};
}
}  // namespace

// Here screen.z is the depth in front of the camera, as world_to_screen_point returns it, so the
// two functions undo each other.
Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * (view_direction(*this, screen) * screen.z);
}

Ray Camera::screen_point_to_ray(const Vec3& screen) const {
  const Transform& t = transform();
  Vec3 d = t.rotation() * view_direction(*this, screen);
  // The direction is normalized only at the end: with its z still 1, d * near_clip lands on the
  // near plane even for off-center pixels. The screen point's z is not used.
  return {t.position() + d * near_clip, d.normalized()};
}

// Cameras are listed in creation order, so the oldest usable one with the tag wins; null if there
// is none.
Camera* main_camera() {
  for (Camera* c : cameras())
    if (!c->gone_ && c->is_active_and_enabled() && c->game_object().compare_tag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> all_cameras() {
  std::vector<Camera*> out;
  for (Camera* c : cameras())
    if (!c->gone_ && c->is_active_and_enabled()) out.push_back(c);
  return out;
}

// ---- immediate-mode drawing ----------------------------------------------------------

int gui_depth() { return gui().depth; }
void set_gui_depth(int depth) { gui().depth = depth; }
Color gui_color() { return gui().color; }
void set_gui_color(const Color& c) { gui().color = c; }

void gui_draw_texture(const Rect& rect, std::string_view texture) { gui_draw_texture(rect, texture, gui().color); }

void gui_draw_texture(const Rect& rect, std::string_view texture, const Color& color) {
  auto& g = gui();
  std::int64_t frame = frame_count();
  // The first draw of a new frame restarts the count.
  if (g.count_frame != frame) {
    g.count_frame = frame;
    g.count = 0;
  }
  ++g.count;
  // Stores copies along with the depth in force now, so later depth changes do not alter the
  // record.
  g.last = GuiDrawCall{rect, std::string(texture), color, g.depth, frame};
}

std::optional<GuiDrawCall> last_gui_draw() { return gui().last; }
// A count left from an earlier frame reads as zero.
int gui_draws_this_frame() { return gui().count_frame == frame_count() ? gui().count : 0; }

std::string create_texture_1x1(const Color& color) {
  auto& g = gui();
  // Names run from texture_1x1_1 upward. A reset restarts the numbers and empties the map
  // together, so names do not clash within it.
  std::string name = "texture_1x1_" + std::to_string(g.next_texture++);
  g.textures[name] = color;
  return name;
}

// Empty for a name that create_texture_1x1 has not made since the last reset.
std::optional<Color> texture_1x1_color(std::string_view name) {
  auto it = gui().textures.find(name);
  if (it == gui().textures.end()) return std::nullopt;
  return it->second;
}

void set_texture_1x1_color(std::string_view name, const Color& color) {
  auto it = gui().textures.find(name);
  // An unknown name is ignored, not added.
  if (it != gui().textures.end()) it->second = color;
}

}  // namespace engine
