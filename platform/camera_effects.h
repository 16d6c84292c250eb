// Screen effects on a camera object (blur, colour shift, vintage, film noise, vignette, frost): switched and tuned, never drawn.
#pragma once

#include "platform/engine.h"

namespace engine {

class BlurEffect : public Component {
 public:
  float size = 1;  // blur radius in pixels
  int iterations = 1;
};

class HueSaturationEffect : public Component {
 public:
  float hue = 0;         // degrees of shift
  float saturation = 1;  // multipliers
  float value = 1;
  // Raised by set(); the look is rebuilt once and the flag cleared by whoever applies it.
  bool changed = false;
  void set(float new_hue, float new_saturation, float new_value);
};

class VintageEffect : public Component {
 public:
  float amount = 1;
};

class NoiseEffect : public Component {
 public:
  float intensity = 1;
  float grain_size = 1;
};

class VignetteEffect : public Component {
 public:
  float intensity = 0.5f;
};

class FrostEffect : public Component {
 public:
  float amount = 0;  // 0 clear .. 1 frozen over
};

}  // namespace engine
