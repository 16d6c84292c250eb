// The markers of a waypoint over the game view: one that follows the target while it is in view, and one at the screen's edge with an arrow toward it.
//
// Widget positions are normalised screen coordinates (0..1 from the bottom
// left), kept as the widget object's local position.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/rendering.h"
#include "platform/waypoints.h"

namespace kovr {

class RotatableGUITexture;

// "{0:N0} km" of a distance in metres: whole kilometres, rounded, with thousands separators.
std::string distance_text(float metres);

class WaypointWidget : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Icon, m_Label, m_Distance, m_Timer;  // each may be absent
  engine::Ref<engine::Waypoint> m_Waypoint;
  engine::Transform* m_CachedTransform = nullptr;
  float m_AlphaFactor = 1;
  float ttm = 0;  // seconds since the widget began

  void Init(engine::Waypoint& waypoint);
  engine::Vec3 GetScreenPos() const;
  bool OnScreen(const engine::Vec3& p) const;
  virtual void Enable(bool on);
  virtual void Position(const engine::Vec3& p);

 protected:
  // The settings' camera, or none.
  const engine::Camera* settings_camera() const;
  // Counts the widget's time and refreshes on the frame-counter cadence; false once its waypoint is gone.
  bool tick();
  void Refresh();
  engine::Transform& placed() { return m_CachedTransform ? *m_CachedTransform : transform(); }
};

class OnScreenWidget : public WaypointWidget {
 public:
  void on_update() override;
};

class OffScreenWidget : public WaypointWidget {
 public:
  engine::Ref<RotatableGUITexture> m_Arrow;

  void Enable(bool on) override;
  void on_update() override;
};

// The off-screen arrow, drawn turned about its own screen point.
class RotatableGUITexture : public engine::Component {
 public:
  std::string m_Texture;
  engine::Color m_Color{1, 1, 1, 1};
  float m_Rotation = 0;  // degrees
  engine::Vec2 m_Size{128, 128};
  engine::Vec2 m_Pivot{0, 0};
  engine::Vec2 m_Position{};
  engine::Vec2 m_ScreenPivot{};
  engine::Rect m_Rect{};

  const engine::Camera* Camera();
  void on_update() override;
  void on_draw_gui() override;

 private:
  const engine::Camera* m_Camera = nullptr;
};

}  // namespace kovr
