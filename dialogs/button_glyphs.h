#pragma once
// The 16 x 16 glyphs of the modification dialog's two buttons, drawn here so that they look the
// same with every style: a green double tick ("all") and a red stop sign ("abort").

#include <QIcon>

namespace kivo {

QIcon AllGlyph();
QIcon AbortGlyph();

}  // namespace kivo
