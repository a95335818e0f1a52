#pragma once
// The VRML 2.0 shapes of one primitive: points, separate segments, a line strip, a polygon.
//
// Each writer appends one complete Shape node, every line ending with CR LF, to `out`. The
// vertices are written in the primitive's own coordinates with Y negated, and the indexed nodes
// number them from 0 (the writer resets `indexCounter` before its index list).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/scene_table.h"

namespace kivo {

// Colour texts of the sixteen colour indices: red, green and blue filled out with blanks to 11
// characters. Points and lines carry them in their Color node; material c uses text c as its
// specular colour.
extern const std::array<std::string_view, MaxColour + 1> VrmlColourTexts;

// The writers take a primitive with at least one vertex and a colour 0..15; the converter never
// hands them any other.
void WriteVrmlPointSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter);
void WriteVrmlLineSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter);
void WriteVrmlLineStrip(const Primitive& primitive, std::string& out, std::int32_t& indexCounter);
void WriteVrmlFaceSet(const Primitive& primitive, std::string& out, std::int32_t& indexCounter);

}  // namespace kivo
