// The driving camera rig: the platform's vehicle camera with the game's four views, cab objects, follow table and effects.
#pragma once

#include <array>
#include <memory>

#include "core/scene_refs.h"
#include "platform/camera_effects.h"
#include "platform/engine.h"
#include "platform/orbit_camera.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace kovr {

class VTX_Camera : public engine::VehicleCamera {
 public:
  enum View { TPS = 0, FPS = 1, WHEEL = 2, CAPOT = 3 };
  static constexpr int kViews = 4;
  static constexpr std::array<float, kViews> kFieldOfView{42, 66, 60, 60};

  static inline int camera_mod = 0;         // 1 while the cab view is active
  static inline int CHANGE_CAM = 0;         // 1 = leave the current inside view once
  static inline bool POLICE_SIREN = false;  // show the police light on the rig
  static inline float distance_ = 0;        // the follow distance of the previous frame

  // Scene references.
  engine::Ref<engine::GameObject> FLUID, FLUID_BUTTON, SLEEP, WAVES, FROST, POLICE_SIREN_OBJ, HEAVYRAIN,
      INDICATOR_LEFT, salon, KABINA_INTERIER, KABINA_INTERIER1, KABINA_INTERIER2, DRIVER, MIRROR, BACK_VIEW_CAMERA,
      VIEW, CAPOT_CAM;
  std::shared_ptr<engine::Material> lod_SALON_ON, lod_SALON_OFF;
  bool PARKING = false;  // the rig is used in the parking mode

  // The rig's own camera (the one among its children).
  engine::Ref<engine::Camera> camera;

  // One view step; the view itself changes in the next late step.
  void ChangeCamera();
  // The map switch's step back out of the inside views.
  void CHG();
  void CHANGE_SALON_HQ();

  void on_create() override;
  void on_late_update() override;

 private:
  void weather_effects();
  void follow_settings();
  void set_up_view(int view);
  // The marker of an inside view on the truck, or none.
  engine::GameObject* marker(int view) const;
  void find_truck();
  float tilt_ = 0;  // the outside view's tilt from the follow table
  KeptComponent<engine::OrbitCamera> orbit_;
  KeptComponent<engine::FrostEffect> frost_;
  KeptComponent<engine::Image> view_image_;
};

}  // namespace kovr
