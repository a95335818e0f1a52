#pragma once
// Scenes made to catch the places where two ways of drawing could part: runs of one colour
// broken by points and lines, fans of many vertices, polygons at the same depth, concave and
// twisted polygons, several objects, frames that end at a primitive that overflows, many small
// triangles, and the empty scene.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scene/scene_table.h"
#include "tests/support/model_fixtures.h"

namespace kivo::test {

inline Primitive Polygon(std::int32_t colour, std::vector<Point3> points,
                         std::uint8_t kind = KindPolygon) {
  Primitive p;
  p.Kind = kind;
  p.Colour = colour;
  p.Vertices.assign(points.begin(), points.end());
  return p;
}

// A regular polygon of n vertices around (cx, cy) at depth z, leaning in z by lean per unit x.
inline Primitive RegularPolygon(std::int32_t colour, int n, float cx, float cy, float r, float z,
                                float lean = 0.0f) {
  std::vector<Point3> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const float x = cx + r * static_cast<float>(std::cos(a));
    points.push_back({x, cy + r * static_cast<float>(std::sin(a)), z + lean * (x - cx)});
  }
  return Polygon(colour, points);
}

// One object, 800 units in front of the eye, as a loaded object stands.
inline Scene ObjectInView(std::vector<Primitive> primitives) {
  return OneObject(std::move(primitives), {0, 0, -800});
}

struct SceneCase {
  const char* name;
  Scene scene;
  bool lit = true;  // something is drawn
};

inline std::vector<SceneCase> SceneCases() {
  std::vector<SceneCase> cases;
  // Fans of 3 to 12 vertices, flat and leaning, one colour (one run) and then every colour.
  std::vector<Primitive> fans, colouredFans;
  for (int n = 3; n <= 12; ++n) {
    fans.push_back(RegularPolygon(9, n, -300.0f + 60.0f * (n - 3), 0, 28, 0, 0.7f));
    colouredFans.push_back(RegularPolygon(n, n, -300.0f + 60.0f * (n - 3), 80, 28, 5, -0.4f));
  }
  cases.push_back({"fans in one run", ObjectInView(fans)});
  cases.push_back({"fans of every colour", ObjectInView(colouredFans)});
  // Same-depth polygons on top of each other: the first drawn keeps the pixel.
  std::vector<Primitive> stacked;
  for (int c = 0; c < 16; ++c)
    stacked.push_back(RegularPolygon(c, 4 + c % 3, 7.0f * c, 3.0f * c, 150, 0));
  cases.push_back({"polygons at the same depth", ObjectInView(stacked)});
  // Runs broken by points, lines, a line strip, an undrawn kind and short polygons.
  std::vector<Primitive> mixed = {
      RegularPolygon(12, 4, -100, 0, 80, 0),
      Polygon(12, {{-200, -200, 10}, {200, 150, 10}, {0, 220, 10}}, KindLineSegments),
      RegularPolygon(12, 5, 100, 0, 80, 0),
      Polygon(12, {{-250, 150, 20}, {-150, 180, 20}, {-50, 150, 20}}, KindPoints),
      RegularPolygon(12, 6, 0, 120, 60, -5),
      Polygon(3, {{-300, -150, 30}, {300, -120, 30}, {0, -250, 30}}, KindLineStrip),
      Polygon(5, {{-30, -30, 40}, {30, 30, 40}}),  // two vertices: nothing drawn
      Polygon(5, {{-50, 60, 40}}),                 // one vertex
      RegularPolygon(12, 3, 0, -100, 70, 0),
      Polygon(7, {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}}, 9),  // not a drawn kind
      RegularPolygon(12, 4, 200, -100, 70, 0),
  };
  cases.push_back({"runs broken by other kinds", ObjectInView(mixed)});
  // Concave and twisted polygons, and one with a repeated vertex (a zero normal).
  cases.push_back(
      {"concave, twisted and degenerate polygons",
       ObjectInView(
           {Polygon(10, {{-200, -100, 0}, {0, 50, 0}, {200, -100, 0}, {0, 200, 0}}),
            Polygon(14, {{-150, -200, 0}, {150, -200, 60}, {-150, -50, -60}, {150, -50, 0}}),
            Polygon(11, {{50, 50, 20}, {50, 50, 20}, {120, 90, 20}, {60, 160, 20}}),
            Polygon(13, {{-300, 100, 0}, {-300, 100, 0}, {-300, 100, 0}})})});
  // Several objects, each moved, with the runs of one colour going on across them.
  Scene several;
  several.LoadedCount = 3;
  for (int n = 1; n <= 3; ++n) {
    several.Object(n).Primitives = {RegularPolygon(6, 4, 0, 0, 120, 0, 0.3f * n),
                                    RegularPolygon(n, 7, 50, 50, 60, 10)};
    several.Object(n).Translation = {-250.0f + 250.0f * (n - 1), 30.0f * n, -800.0f - 100.0f * n};
  }
  cases.push_back({"several objects", std::move(several)});
  // The frame ends at a polygon whose vertex overflows when moved: everything before it shows,
  // nothing after it.
  Scene overflow;
  overflow.LoadedCount = 3;
  overflow.Object(1).Primitives = {RegularPolygon(9, 4, -100, 0, 100, 0)};
  overflow.Object(1).Translation = {0, 0, -800};
  overflow.Object(2).Primitives = {Polygon(9, {{3e38f, 0, 0}, {3e38f, 10, 0}, {3e38f, 0, 10}}),
                                   RegularPolygon(12, 4, 0, 0, 100, 0)};
  overflow.Object(2).Translation = {1e38f, 0, -800};
  overflow.Object(3).Primitives = {RegularPolygon(10, 4, 100, 0, 100, 0)};
  overflow.Object(3).Translation = {0, 0, -800};
  cases.push_back({"ends at an overflowing vertex", std::move(overflow)});
  cases.push_back(
      {"ends at a polygon whose normal overflows",
       ObjectInView({RegularPolygon(4, 5, -100, 0, 100, 0),
                     Polygon(4, {{-3e38f, 0, 0}, {3e38f, 3e38f, 0}, {0, -3e38f, 3e38f}}),
                     RegularPolygon(4, 4, 100, 0, 100, 0)})});
  // Many tiny triangles, as a large model has them.
  std::vector<Primitive> grid;
  for (int i = 0; i < 120; ++i)
    for (int j = 0; j < 80; ++j) {
      const float x = -300.0f + 5.0f * i, y = -200.0f + 5.0f * j, z = 10.0f * std::sin(i * 0.3f);
      const std::int32_t c = (i / 10 + j / 10) % 16;
      grid.push_back(Polygon(c, {{x, y, z}, {x + 5, y, z}, {x + 5, y + 5, z}}));
      grid.push_back(Polygon(c, {{x, y, z}, {x + 5, y + 5, z}, {x, y + 5, z}}));
    }
  cases.push_back({"a grid of small triangles", ObjectInView(grid)});
  // Lines and points before any polygon: lit by the normal the last frame left current.
  Scene linesFirst;
  linesFirst.LoadedCount = 2;
  linesFirst.Object(1).Primitives = {
      Polygon(14, {{-300, -200, 0}, {300, 200, 0}, {-300, 200, 0}}, KindLineStrip),
      Polygon(2, {{-200, 100, 0}, {-100, 100, 0}, {0, 100, 0}}, KindPoints)};
  linesFirst.Object(1).Translation = {0, 0, -800};
  linesFirst.Object(2).Primitives = {RegularPolygon(5, 6, 0, 0, 120, 0, 0.5f),
                                     RegularPolygon(9, 4, 150, -50, 80, 0, -0.8f)};
  linesFirst.Object(2).Translation = {0, 0, -800};
  cases.push_back({"lines and points before the polygons", std::move(linesFirst)});
  cases.push_back({"the empty scene", Scene{}, false});
  return cases;
}

}  // namespace kivo::test
