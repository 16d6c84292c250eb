// Screen effects: the colour shift's change flag and the runner's fields.
#include "platform/camera_effects.h"

#include "platform/class_state.h"

namespace engine {
namespace {

// Registers the inspectable fields of six screen effects while static objects are built, so that
// code holding nothing but text names can reach them through the shared field registry. The colour
// shift has the one method here, which stores three values and raises a flag with them.
const InstanceFields blur_fields = InstanceFields::of<BlurEffect>(
    "BlurEffect", {member("size", &BlurEffect::size), member("iterations", &BlurEffect::iterations)});
const InstanceFields hue_fields = InstanceFields::of<HueSaturationEffect>(
    "HueSaturationEffect",
    {member("hue", &HueSaturationEffect::hue), member("saturation", &HueSaturationEffect::saturation),
     member("value", &HueSaturationEffect::value), member("changed", &HueSaturationEffect::changed)});
const InstanceFields vintage_fields =
    InstanceFields::of<VintageEffect>("VintageEffect", {member("amount", &VintageEffect::amount)});
const InstanceFields noise_fields = InstanceFields::of<NoiseEffect>(
    "NoiseEffect", {member("intensity", &NoiseEffect::intensity), member("grain_size", &NoiseEffect::grain_size)});
const InstanceFields vignette_fields =
    InstanceFields::of<VignetteEffect>("VignetteEffect", {member("intensity", &VignetteEffect::intensity)});
const InstanceFields frost_fields =
    InstanceFields::of<FrostEffect>("FrostEffect", {member("amount", &FrostEffect::amount)});

}  // namespace

void HueSaturationEffect::set(float new_hue, float new_saturation, float new_value) {
  hue = new_hue;
  saturation = new_saturation;
  value = new_value;
  // Raised even when the new values equal the old ones, as nothing is compared. Nothing here
  // lowers it again.
  changed = true;
}

}  // namespace engine
