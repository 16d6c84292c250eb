// The on-screen driving controls (pedals, wheel, hand brake) as values 0..1 (steer -1..1).
//
// The touch buttons write them; the vehicle controller's touch input reads
// them; the runner's `hold gas|brake|steer|handbrake` sets them.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class DrivingInput { Gas, Brake, Steer, Handbrake };

void set_driving_input(DrivingInput which, float value);
float driving_input(DrivingInput which);
std::optional<DrivingInput> driving_input_from_name(std::string_view name);  // "gas", "brake", "steer", "handbrake"
void reset_driving_inputs();

}  // namespace engine
