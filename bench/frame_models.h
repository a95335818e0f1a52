#pragma once
// More scenes for the frame benchmarks: the 500,000-triangle model of bench/first_picture.sh
// built in memory as the loader would place it, and motion groups for every object of a scene.

#include "scene/scene_table.h"

namespace kivo::bench {

inline constexpr int TriangleModelSquares = 500;  // per side: 2 * 500 * 500 triangles
inline constexpr std::int64_t TriangleModelTriangles =
    std::int64_t{2} * TriangleModelSquares * TriangleModelSquares;

// One object: a 600 x 600 rippled sheet of 500 x 500 squares, two triangles each, coordinates
// of two decimals, colours in 25 x 25 blocks of squares; at the loaded depth.
void MakeTriangleModel(Scene& scene);

// Gives every loaded object motion group 1, moving its first `vertices` running vertex numbers
// by (0, 0, 1) a step, and starts it.
void AddRunningMotions(Scene& scene, int vertices);

// One step of every running motion, as a timer tick takes it; a run that ended is started again.
void StepEveryMotion(Scene& scene);

}  // namespace kivo::bench
