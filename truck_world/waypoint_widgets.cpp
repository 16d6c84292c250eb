// The waypoint markers: projection through the settings' camera, the on-screen test, both off-screen styles and the arrow.
#include "truck_world/waypoint_widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "core/scene_refs.h"
#include "platform/ui.h"

namespace kovr {
namespace {

// Keeps one waypoint's marker placed and up to date over the game view. Each frame a widget's
// on_update calls tick, projects the target through the settings' camera, tests whether it is in
// view, then moves and shows or hides the widget; the off-screen kind also shifts the point to a
// clamped edge or a ring and updates its arrow. Widget positions are fractions of the camera's
// pixel size, which RotatableGUITexture turns into a pixel rectangle for drawing. tick has to come
// first, because the off-screen update uses m_Waypoint afterwards without testing it again.
constexpr float kDefaultMargin = 0.1f;
constexpr float kTinyLength = 0.00001f;
constexpr float kFirstSecond = 1;
constexpr std::int64_t kFastCadence = 5, kSlowCadence = 100;

engine::Vec2 normalised_or_zero(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  // A vector this short has no usable direction, and dividing by its length could blow up; the
  // zero result leaves a ring marker at the centre and the arrow at angle 0.
  if (len <= kTinyLength) return {0, 0};
  return {x / len, y / len};
}

}  // namespace

// Negative distances count as 0, and halves round up: 499 m reads "0 km", 500 m reads "1 km".
std::string distance_text(float metres) {
  // World units are metres; the label reads in kilometres.
  const long long km = std::llround(std::max(0.0f, metres) / 1000.0f);
  std::string digits = std::to_string(km), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is still to come. 1234567 m rounds to
    // 1235, so at i = 1 three digits remain and the label reads "1,235 km".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + " km";
}

void WaypointWidget::Init(engine::Waypoint& waypoint) {
  m_Waypoint = waypoint.ref_as<engine::Waypoint>();
  m_CachedTransform = &transform();
}

const engine::Camera* WaypointWidget::settings_camera() const {
  const engine::WaypointSettings* s = engine::WaypointSettings::current();
  return s && s->camera ? s->camera->get_component<engine::Camera>() : nullptr;
}

engine::Vec3 WaypointWidget::GetScreenPos() const {
  const engine::Camera* cam = settings_camera();
  // Without a waypoint or camera the marker falls back to the middle of the screen.
  if (!m_Waypoint || !cam) return {0.5f, 0.5f, 0.5f};
  const engine::Vec3 s = cam->world_to_screen_point(m_Waypoint->transform().position());
  // The z returned is the widget's own local z, not the depth of the target, so passing the result
  // to Position keeps the widget's layer.
  return {s.x / static_cast<float>(cam->pixel_width()), s.y / static_cast<float>(cam->pixel_height()),
          transform().local_position().z};
}

bool WaypointWidget::OnScreen(const engine::Vec3& p) const {
  const engine::WaypointSettings* s = engine::WaypointSettings::current();
  const engine::Camera* cam = settings_camera();
  if (!m_Waypoint || !cam) return false;
  const engine::Vec3 eye = cam->transform().position();
  // A target behind the camera can still project inside 0..1, so it is ruled out before the edges
  // are tested.
  if (engine::dot(cam->transform().forward(), m_Waypoint->transform().position() - eye) <= 0) return false;
  // The kit keeps its margin in pixels: the same free band on every edge.
  const float mx = s ? s->safe_margin / static_cast<float>(cam->pixel_width()) : kDefaultMargin;
  // With safe_margin 54 on a view 1080 pixels high, my is 0.05 and y must lie within 0.05..0.95.
  const float my = s ? s->safe_margin / static_cast<float>(cam->pixel_height()) : kDefaultMargin;
  return p.x >= mx && p.x <= 1 - mx && p.y >= my && p.y <= 1 - my;
}

void WaypointWidget::Enable(bool on) {
  for (const auto* o : {&m_Icon, &m_Label, &m_Distance, &m_Timer})
    if (*o) show(*o, on);
}

void WaypointWidget::Position(const engine::Vec3& p) { placed().set_local_position(p); }

bool WaypointWidget::tick() {
  if (!m_Waypoint) {
    // The widgets live only as long as their waypoint.
    engine::destroy(&game_object());
    // The false return makes on_update stop at once, before it touches the waypoint that is gone.
    return false;
  }
  ttm += engine::delta_time();
  // Refresh runs on every 5th frame during the widget's first second and every 100th after that,
  // so a changed label, tint or distance can take up to 100 frames to show. Position and
  // visibility are handled each frame by on_update.
  const std::int64_t cadence = ttm <= kFirstSecond ? kFastCadence : kSlowCadence;
  if (engine::frame_count() % cadence == 0) Refresh();
  return true;
}

void WaypointWidget::Refresh() {
  if (!m_Waypoint || !engine::WaypointSettings::current()) return;
  // The kit has no fading or pulsing styles: a marker is always at full strength.
  m_AlphaFactor = 1;
  const engine::Color tint = m_Waypoint->icon_tint;
  // The icon takes half of each tint channel, alpha included, while the arrow takes the full tint.
  if (auto* icon = component_of<engine::Image>(m_Icon))
    icon->color = {tint.r * 0.5f, tint.g * 0.5f, tint.b * 0.5f, tint.a * 0.5f * m_AlphaFactor};
  if (auto* label = component_of<engine::Text>(m_Label)) {
    label->text = m_Waypoint->label;
    const engine::Color f = m_Waypoint->font_color;
    label->color = {f.r, f.g, f.b, f.a * m_AlphaFactor};
  }
  if (auto* distance = component_of<engine::Text>(m_Distance))
    distance->text = distance_text(m_Waypoint->distance_to_player());
}

void OnScreenWidget::on_update() {
  if (!tick()) return;
  const engine::Vec3 p = GetScreenPos();
  Enable(OnScreen(p));
  Position(p);
}

void OffScreenWidget::Enable(bool on) {
  WaypointWidget::Enable(on);
  if (m_Arrow) show(m_Arrow->game_object().ref(), on);
}

void OffScreenWidget::on_update() {
  if (!tick()) return;
  const engine::Vec3 p = GetScreenPos();
  const engine::Camera* cam = settings_camera();
  const engine::WaypointSettings* s = engine::WaypointSettings::current();
  // With no camera to project through, the marker goes to the fallback point and keeps its present
  // visibility.
  if (!cam || !s) {
    Position(p);
    return;
  }
  const engine::Vec3 eye = cam->transform().position();
  const engine::Vec3 target = m_Waypoint->transform().position();
  float x = p.x, y = p.y;
  // Clamp style holds the projected point inside the safe margin. std::clamp needs its lower bound
  // not above the upper, so safe_margin must not exceed half the view's width or height.
  if (s->off_screen_style == engine::OffScreenStyle::Clamp) {
    const float mx = s->safe_margin / static_cast<float>(cam->pixel_width());
    const float my = s->safe_margin / static_cast<float>(cam->pixel_height());
    x = std::clamp(x, mx, 1 - mx);
    y = std::clamp(y, my, 1 - my);
    // Behind the camera the projection comes out mirrored through the middle.
    if (engine::dot(cam->transform().forward(), eye - target) > 0) {
      x = 1 - x;
      y = 1 - y;
    }
  } else {
    // The other style uses only the sideways and upward parts of the target's direction in camera
    // space, so it needs no mirroring for a target behind.
    const engine::Vec3 d = cam->transform().inverse_transform_direction(target - eye);
    const engine::Vec2 n = normalised_or_zero(d.x, d.y);
    // The kit's ring radius is in pixels; per axis it keeps the ring round.
    x = n.x * s->compass_size / static_cast<float>(cam->pixel_width()) + 0.5f;
    // With compass_size 300 on a 1920 x 1080 view, a target to the right gives x = 0.656 and one
    // above gives y = 0.778, both 300 pixels from the centre.
    y = n.y * s->compass_size / static_cast<float>(cam->pixel_height()) + 0.5f;
  }
  Position({x, y, p.z});
  // The test takes the raw projection p, not the shifted x and y: a clamped point lies within the
  // margins and would count as on screen, hiding the marker just when it is needed.
  Enable(!OnScreen(p));
  if (!m_Arrow) return;
  m_Arrow->set_enabled(!GAME::BLUR_UI);
  const engine::Color tint = m_Waypoint->icon_tint;
  m_Arrow->m_Color = {tint.r, tint.g, tint.b, tint.a * m_AlphaFactor};
  const engine::Vec2 n = normalised_or_zero(x - 0.5f, y - 0.5f);
  float angle = 0;
  // acos of the upward part gives 0 for up and 180 for down, without telling left from right; the
  // sign comes from x below. A marker at (0.9, 0.5) gives 90, one at (0.1, 0.5) gives -90. The
  // clamp keeps a rounding excess over 1 from producing NaN.
  if (n.x != 0 || n.y != 0) angle = std::acos(std::clamp(n.y, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
  m_Arrow->m_Rotation = x - 0.5f < 0 ? -angle : angle;
}

const engine::Camera* RotatableGUITexture::Camera() {
  // The first camera found is kept, so a later change of the settings' camera is not picked up.
  // While none is found, each call looks again.
  if (!m_Camera) {
    const engine::WaypointSettings* s = engine::WaypointSettings::current();
    if (s && s->camera) m_Camera = s->camera->get_component<engine::Camera>();
    if (!m_Camera) m_Camera = engine::main_camera();
  }
  return m_Camera;
}

void RotatableGUITexture::on_update() {
  const engine::Camera* cam = Camera();
  if (m_Texture.empty() || !cam || GAME::BLUR_UI) return;
  const engine::Vec3 at = transform().position();
  m_Position = {at.x, at.y};
  // GUI pixels count from the top, widget positions from the bottom, hence 1 - y. At (0.5, 0.25)
  // on 1920 x 1080 the point is (960, 810), and with the default size and pivot the rectangle
  // starts at (896, 746).
  m_ScreenPivot = {at.x * static_cast<float>(cam->pixel_width()), (1 - at.y) * static_cast<float>(cam->pixel_height())};
  m_Rect = {m_Pivot.x + m_ScreenPivot.x - m_Size.x / 2, m_Pivot.y + m_ScreenPivot.y - m_Size.y / 2, m_Size.x, m_Size.y};
}

void RotatableGUITexture::on_draw_gui() {
  if (m_Texture.empty() || !Camera()) return;
  // The GUI colour is shared by whatever draws next, so it is put back after the texture.
  const engine::Color kept = engine::gui_color();
  engine::set_gui_color(m_Color);
  // The immediate-mode layer draws unrotated rectangles; the turn stays in m_Rotation.
  engine::gui_draw_texture(m_Rect, m_Texture);
  engine::set_gui_color(kept);
}

}  // namespace kovr
