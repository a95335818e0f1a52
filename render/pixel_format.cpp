/*
 * Settles the window's pixel format with the window system and builds a colour palette when the
 * resulting format calls for one. SetupPixelFormat drives the sequence: choose, set, describe,
 * then create, select and realise. The handle it returns is what the two palette message handlers
 * expect later, and 0 makes both return without touching the system. The depth choice at the end
 * is independent of this and works on plain numbers.
 */
#include "render/pixel_format.h"

#include <algorithm>

namespace kivo {

namespace {

constexpr int MaxPaletteColorBits = 8;

std::uint32_t MaskFor(std::uint8_t bits) {
  // Shifting a 32-bit value by 32 is undefined, hence the separate case; 3 bits give 7, 0 bits
  // give 0.
  return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1u;
}

std::uint8_t Intensity(std::uint32_t index, std::uint8_t shift, std::uint32_t mask) {
  if (mask == 0) return 0;
  const std::uint32_t value = (shift >= 32 ? 0u : index >> shift) & mask;
  // Widened to 64 bits because value * 255 can exceed 32; with a 3-bit mask of 7, value 5 becomes
  // 1275 / 7 = 182 and value 7 becomes 255.
  return static_cast<std::uint8_t>(std::uint64_t{value} * 255u / mask);
}

}  // namespace

PixelFormatDescription RequestedPixelFormat() {
  PixelFormatDescription d;
  d.Flags = pfd::DRAW_TO_WINDOW | pfd::SUPPORT_OPENGL | pfd::DOUBLEBUFFER;
  d.PixelType = pfd::TYPE_RGBA;
  d.ColorBits = 24;
  d.DepthBits = 32;
  d.LayerType = pfd::MAIN_PLANE;
  return d;
}

std::optional<LogicalPalette> PaletteFor(const PixelFormatDescription& chosen) {
  if ((chosen.Flags & pfd::NEED_PALETTE) == 0) return std::nullopt;
  if (chosen.ColorBits > MaxPaletteColorBits) return std::nullopt;
  const std::uint32_t count = std::uint32_t{1} << chosen.ColorBits;
  const std::uint32_t redMask = MaskFor(chosen.RedBits);
  const std::uint32_t greenMask = MaskFor(chosen.GreenBits);
  const std::uint32_t blueMask = MaskFor(chosen.BlueBits);
  LogicalPalette palette;
  palette.Entries.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    palette.Entries.push_back({Intensity(i, chosen.RedShift, redMask),
                               Intensity(i, chosen.GreenShift, greenMask),
                               Intensity(i, chosen.BlueShift, blueMask), 0});
  }
  return palette;
}

PaletteHandle SetupPixelFormat(PixelFormatSystem& system) {
  const PixelFormatDescription requested = RequestedPixelFormat();
  const int format = system.ChoosePixelFormat(requested);
  system.SetPixelFormat(format, requested);
  // The palette needs the system's description: the request leaves the colour bit counts and
  // shifts at 0.
  const std::optional<LogicalPalette> palette = PaletteFor(system.DescribePixelFormat(format));
  if (!palette) return 0;
  const PaletteHandle handle = system.CreatePalette(*palette);
  if (handle != 0) {
    // Realising acts on the palette selected into the device, so selecting comes first.
    system.SelectPalette(handle, false);
    system.RealizePalette();
  }
  return handle;
}

long QueryNewPaletteHandler(PixelFormatSystem& system, PaletteHandle palette) {
  if (palette == 0) return 0;
  const int changed = system.RealizePalette();
  if (changed != GdiError) system.InvalidateWindow();
  return changed;
}

long PaletteChangedHandler(PixelFormatSystem& system, PaletteHandle palette, WindowHandle changedBy,
                           WindowHandle mainWindow) {
  if (palette == 0 || changedBy == mainWindow) return 0;
  if (system.RealizePalette() != GdiError) system.UpdateColors();
  return 0;
}

SurfaceRequest RequestedSurface() { return SurfaceRequest{}; }

int ChooseDepthBits(std::span<const int> offered) {
  const SurfaceRequest wanted = RequestedSurface();
  if (std::find(offered.begin(), offered.end(), wanted.DepthBits) != offered.end()) {
    return wanted.DepthBits;
  }
  int deepest = 0;
  for (int bits : offered) deepest = std::max(deepest, bits);
  return deepest;
}

}  // namespace kivo
