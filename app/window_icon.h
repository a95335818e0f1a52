#pragma once
// The viewer's window icon, drawn in code: a lit cube in a wire frame.

#include <QIcon>

namespace kivo {

QIcon KivoIcon();

}  // namespace kivo
