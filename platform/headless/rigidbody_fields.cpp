// The rigid body's mass for the runner ("KOVR_MAIN:Rigidbody.mass"), read and set through its accessors.
#include "platform/class_state.h"
#include "platform/physics.h"

namespace engine {
namespace {

// Registers one field whose readers format or wrap the current mass, and whose setter converts the
// new value into a shared scratch float before the body is touched, so a refused value leaves the
// mass unchanged.
float& scratch() {
  static float v = 0;
  return v;
}

const InstanceFields rigidbody_fields = InstanceFields::of<Rigidbody>(
    "Rigidbody", {InstanceField{
                     "mass",
                     [](void* o) { return detail::FieldTraits<float>::text(static_cast<Rigidbody*>(o)->mass()); },
                     [](void* o) { return detail::FieldTraits<float>::value(static_cast<Rigidbody*>(o)->mass()); },
                     [](void* o, const FieldValue& v) {
                       float& m = scratch();
                       // The negated comparison refuses NaN along with zero and negative masses.
                       if (!detail::FieldTraits<float>::assign(m, v) || !(m > 0)) return false;
                       static_cast<Rigidbody*>(o)->set_mass(m);
                       return true;
                     },
                 }});

}  // namespace
}  // namespace engine
