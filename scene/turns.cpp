// Turns an object's vertices and axes about one axis, refusing a turn that would overflow.
#include "scene/turns.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace kivo {
namespace {

// The pair (a, b) of one point turned: a' = a c + b s; b' = -a s + b c.
inline double TurnedA(double a, double b, double s, double c) { return a * c + b * s; }
inline double TurnedB(double a, double b, double s, double c) { return -a * s + b * c; }

inline void TurnPair(float& a, float& b, double s, double c) {
  double oldA = a, oldB = b;
  a = static_cast<float>(TurnedA(oldA, oldB, s, c));
  b = static_cast<float>(TurnedB(oldA, oldB, s, c));
}

inline bool PairFits(double a, double b, double s, double c) {
  const bool fitsA = FitsFloat(TurnedA(a, b, s, c));
  const bool fitsB = FitsFloat(TurnedB(a, b, s, c));
  return fitsA && fitsB;
}

// The X turn moves (Y, Z); the Y turn moves (X, Z) with the sign of the sine flipped; the Z
// turn moves (X, Y). Member pointers pick the pair.
template <float Point3::*A, float Point3::*B>
struct PairTurn {
  static bool Fits(const ObjectSlot& object, double s, double c, int axisA, int axisB) {
    bool fits = true;
    for (const Primitive& primitive : object.Primitives)
      for (const Point3& v : primitive.Vertices) fits &= PairFits(v.*A, v.*B, s, c);
    for (const auto& row : object.Axes) fits &= PairFits(row[axisA], row[axisB], s, c);
    return fits;
  }
  static void Apply(ObjectSlot& object, double s, double c, int axisA, int axisB) {
    for (Primitive& primitive : object.Primitives)
      for (Point3& v : primitive.Vertices) TurnPair(v.*A, v.*B, s, c);
    for (auto& row : object.Axes) TurnPair(row[axisA], row[axisB], s, c);
  }
};

// One turn about one axis, with its sine and cosine worked out once.
class Turn {
 public:
  Turn(TurnAxis axis, double angle)
      : axis_(axis), angle_(angle), s_(std::sin(angle)), c_(std::cos(angle)) {
    // X' = X c - Z s; Z' = X s + Z c: the pair rule with the sine negated.
    if (axis == TurnAxis::Y) s_ = -s_;
    if (!std::isfinite(angle)) {
      throw FloatRangeError("Invalid floating-point operation: the angle " + AngleText() +
                            " is not a finite number; nothing was turned");
    }
  }

  bool Fits(const ObjectSlot& object) const {
    switch (axis_) {
      case TurnAxis::X: return PairTurn<&Point3::Y, &Point3::Z>::Fits(object, s_, c_, 1, 2);
      case TurnAxis::Y: return PairTurn<&Point3::X, &Point3::Z>::Fits(object, s_, c_, 0, 2);
      case TurnAxis::Z: return PairTurn<&Point3::X, &Point3::Y>::Fits(object, s_, c_, 0, 1);
    }
    return false;
  }
  void Apply(ObjectSlot& object) const {
    switch (axis_) {
      case TurnAxis::X: PairTurn<&Point3::Y, &Point3::Z>::Apply(object, s_, c_, 1, 2); break;
      case TurnAxis::Y: PairTurn<&Point3::X, &Point3::Z>::Apply(object, s_, c_, 0, 2); break;
      case TurnAxis::Z: PairTurn<&Point3::X, &Point3::Y>::Apply(object, s_, c_, 0, 1); break;
    }
  }
  void Check(const Scene& scene, int n) const {
    if (Fits(scene.Object(n))) return;
    const char* name = axis_ == TurnAxis::X ? "X" : axis_ == TurnAxis::Y ? "Y" : "Z";
    throw FloatRangeError("Floating-point overflow: turning object " + std::to_string(n) +
                          " about its " + name + " axis by " + AngleText() +
                          " would put a coordinate beyond the single-precision range; nothing "
                          "was turned");
  }

 private:
  std::string AngleText() const {
    std::ostringstream text;
    text << angle_;
    return text.str();
  }

  TurnAxis axis_;
  double angle_;
  double s_;
  double c_;
};

}  // namespace

void RotateObject(Scene& scene, int n, TurnAxis axis, double angle) {
  const Turn turn(axis, angle);
  turn.Check(scene, n);
  turn.Apply(scene.Object(n));
}

void RotateObjectX(Scene& scene, int n, double angle) {
  RotateObject(scene, n, TurnAxis::X, angle);
}
void RotateObjectY(Scene& scene, int n, double angle) {
  RotateObject(scene, n, TurnAxis::Y, angle);
}
void RotateObjectZ(Scene& scene, int n, double angle) {
  RotateObject(scene, n, TurnAxis::Z, angle);
}

void RotateEveryObject(Scene& scene, TurnAxis axis, double angle) {
  const Turn turn(axis, angle);
  const int last = std::min<int>(scene.LoadedCount, MaxObjects);
  for (int n = 1; n <= last; ++n) turn.Check(scene, n);
  for (int n = 1; n <= last; ++n) turn.Apply(scene.Object(n));
}

}  // namespace kivo
