// Vectors, quaternions and colours of the scene: small value types, float like the engine's.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// Supplies the arithmetic that scene code uses on positions, rotations and angles. The types are
// plain values whose operators return new ones, apart from the compound assignments. Angles are
// degrees at the interface, and the two factors here convert to and from the radians of the
// standard trigonometry functions.
inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqr_length() const { return x * x + y * y + z * z; }
  // A vector too short to have a usable direction gives zero instead of a division by almost
  // nothing, so callers must allow for a result that isn't of unit length.
  Vec3 normalized() const {
    float l = length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the operands sets the sign: up cross forward is right, and forward cross up is its
// opposite.
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// t isn't clamped: 0 gives a, 1 gives b, and 2 goes as far again past b.
constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Rotation as a unit quaternion. Euler angles are degrees applied z, then x,
// then y (yaw last), and read back in 0..360.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat angle_axis(float degrees, const Vec3& axis);
  static Quat euler(float x_deg, float y_deg, float z_deg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3::up());

  Vec3 euler_angles() const;  // degrees, each in 0..360
  // The conjugate equals the inverse at unit length only; normalize a quaternion that has drifted
  // first.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;

  // The right-hand rotation acts first: (a * b) * v equals a * (b * v) for unit quaternions.
  constexpr Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix, and needs a unit quaternion. For 90 degrees about y,
  // forward (0, 0, 1) gives t = (1.414, 0, 0); t * w adds (1, 0, 0) and the last cross product (0,
  // 0, -1), leaving (1, 0, 0), which is right.
  constexpr Vec3 operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  // Compares components, so q and -q differ here although they turn a vector alike.
  friend constexpr bool operator==(const Quat&, const Quat&) = default;
};

float angle_between(const Quat& a, const Quat& b);  // degrees
Quat slerp(const Quat& a, const Quat& b, float t);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Wraps an angle in degrees into 0..360.
inline float wrap_degrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod keeps the sign, so -90 becomes 270 above. A tiny negative angle plus 360 can round to
  // exactly 360, which this step folds to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float move_towards(float cur, float target, float max_delta) {
  // Lands exactly on the target once it is within reach, so repeated calls don't swing round it.
  // From 1 towards 3 by 0.5 gives 1.5; max_delta must not be negative.
  if (std::fabs(target - cur) <= max_delta) return target;
  return cur + (target > cur ? max_delta : -max_delta);
}

}  // namespace engine
