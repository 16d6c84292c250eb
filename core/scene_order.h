// The order in which the subsystems' contributors build a scene. The record's
// object must wake before anything that reads the record in its creation.
#pragma once

namespace kovr::scene_order {

inline constexpr int kCamera = 0;       // main camera and its effects
inline constexpr int kRecord = 10;      // "GAME_MANAGMENT": GAME, TRANSFER_DATA
inline constexpr int kWorld = 20;       // terrain, the truck, world objects
inline constexpr int kHud = 30;         // HUD and panels
inline constexpr int kServices = 40;    // later subsystems' scene objects
inline constexpr int kWiring = 900;     // references between objects of different contributors

}  // namespace kovr::scene_order
