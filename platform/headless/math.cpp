// Quaternion conversions of the scene's transforms.
#include "platform/math.h"

#include <algorithm>

namespace engine {

// Builds rotations from axis and angle, Euler angles or a look direction, and turns them back into
// degrees. euler multiplies three angle_axis turns, euler_angles undoes exactly that product, and
// look_rotation goes through a rotation matrix. slerp and angle_between treat q and -q as the same
// rotation. Angles are degrees at the interface and radians inside.
Quat Quat::angle_axis(float degrees, const Vec3& axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float x_deg, float y_deg, float z_deg) {
  // z first, then x, then y.
  return angle_axis(y_deg, Vec3::up()) * angle_axis(x_deg, Vec3::right()) * angle_axis(z_deg, Vec3::forward());
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to have a direction, so identity is returned in place of a division by almost zero.
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::euler_angles() const {
  // Inverse of the y * x * z composition.
  Quat q = normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin would give NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // At x = 90 or -90 degrees the y and z turns share one axis, so z is set to 0 and y takes the
  // whole turn.
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {wrap_degrees(ex), wrap_degrees(ey), wrap_degrees(ez)};
}

Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.normalized();
  if (f.sqr_length() < 1e-12f) return identity();
  Vec3 r = cross(up, f).normalized();
  // Looking straight along up leaves no right vector, so z stands in for up.
  if (r.sqr_length() < 1e-12f) r = cross(Vec3{0, 0, 1}, f).normalized();
  if (r.sqr_length() < 1e-12f) r = Vec3::right();
  Vec3 u = cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by a component known not to be small; identity has trace 3, so s = 4 and w
  // = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float angle_between(const Quat& a, const Quat& b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  Quat c = b;
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    d = -d;
    c = {-b.x, -b.y, -b.z, -b.w};
  }
  // sin(th) nears zero here, so a straight blend, normalized again, replaces the division.
  if (d > 0.9995f) {
    Quat r{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t, a.w + (c.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb};
}

}  // namespace engine
