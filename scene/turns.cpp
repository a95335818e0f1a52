#include "scene/turns.h"

#include <cmath>

namespace kivo {
namespace {

// Turns the pair (a, b) of one point: a' = a c + b s; b' = -a s + b c.
inline void TurnPair(float& a, float& b, double s, double c) {
  double oldA = a, oldB = b;
  a = static_cast<float>(oldA * c + oldB * s);
  b = static_cast<float>(-oldA * s + oldB * c);
}

// The X turn moves (Y, Z); the Y turn moves (X, Z) with the sign of the sine flipped; the Z
// turn moves (X, Y). Member pointers pick the pair.
template <float Point3::*A, float Point3::*B>
void TurnObject(ObjectSlot& object, double s, double c, int axisA, int axisB) {
  for (Primitive& primitive : object.Primitives)
    for (Point3& v : primitive.Vertices) TurnPair(v.*A, v.*B, s, c);
  for (auto& row : object.Axes) TurnPair(row[axisA], row[axisB], s, c);
}

}  // namespace

void RotateObjectX(Scene& scene, int n, double angle) {
  TurnObject<&Point3::Y, &Point3::Z>(scene.Object(n), std::sin(angle), std::cos(angle), 1, 2);
}

void RotateObjectY(Scene& scene, int n, double angle) {
  // X' = X c - Z s; Z' = X s + Z c: the pair rule with the sine negated.
  TurnObject<&Point3::X, &Point3::Z>(scene.Object(n), -std::sin(angle), std::cos(angle), 0, 2);
}

void RotateObjectZ(Scene& scene, int n, double angle) {
  TurnObject<&Point3::X, &Point3::Y>(scene.Object(n), std::sin(angle), std::cos(angle), 0, 1);
}

}  // namespace kivo
