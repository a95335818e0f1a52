#pragma once
// The pixel format the main window asks for, the logical palette built when the chosen format
// is palette-based (displays of 256 colours or fewer), and the two palette messages.
//
// The window system is reached through PixelFormatSystem, so this layer holds only the rules.
// On today's true-colour displays the chosen format needs no palette and nothing is built.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kivo {

namespace pfd {
constexpr std::uint32_t DOUBLEBUFFER = 0x01;
constexpr std::uint32_t DRAW_TO_WINDOW = 0x04;
constexpr std::uint32_t SUPPORT_OPENGL = 0x20;
constexpr std::uint32_t NEED_PALETTE = 0x80;
constexpr std::uint8_t TYPE_RGBA = 0;
constexpr std::uint8_t MAIN_PLANE = 0;
}  // namespace pfd

// A pixel format: what the window asks for, or what the system chose.
struct PixelFormatDescription {
  std::uint16_t Size = 40;
  std::uint16_t Version = 1;
  std::uint32_t Flags = 0;
  std::uint8_t PixelType = pfd::TYPE_RGBA;
  std::uint8_t ColorBits = 0;
  std::uint8_t RedBits = 0, RedShift = 0;
  std::uint8_t GreenBits = 0, GreenShift = 0;
  std::uint8_t BlueBits = 0, BlueShift = 0;
  std::uint8_t AlphaBits = 0, AlphaShift = 0;
  std::uint8_t AccumBits = 0;
  std::uint8_t DepthBits = 0;
  std::uint8_t StencilBits = 0;
  std::uint8_t AuxBuffers = 0;
  std::uint8_t LayerType = pfd::MAIN_PLANE;
  bool operator==(const PixelFormatDescription&) const = default;
};

// Double-buffered RGBA for a window with OpenGL: 24 colour bits, 32 depth bits, nothing else.
PixelFormatDescription RequestedPixelFormat();

struct PaletteEntry {
  std::uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

struct LogicalPalette {
  std::uint16_t Version = 0x300;
  std::vector<PaletteEntry> Entries;
};

// The palette for a chosen format: empty unless its flags hold NEED_PALETTE. Entry i spreads
// each colour's bits of i (found by its shift and bit count) over 0..255.
//
// A colour with 0 bits would divide by a mask of 0; it gets intensity 0 in every entry.
// A palette-based format has at most 8 colour bits; for more (which no display offers) no
// palette is built rather than one of 2^bits entries, which could not be counted in the
// palette's 16-bit entry count.
std::optional<LogicalPalette> PaletteFor(const PixelFormatDescription& chosen);

using PaletteHandle = std::uintptr_t;  // 0: none
using WindowHandle = std::uintptr_t;
constexpr int GdiError = -1;

// The window system's side of the pixel format and palette, for the main window's device.
class PixelFormatSystem {
 public:
  virtual ~PixelFormatSystem() = default;
  virtual int ChoosePixelFormat(const PixelFormatDescription& requested) = 0;
  virtual bool SetPixelFormat(int format, const PixelFormatDescription& requested) = 0;
  virtual PixelFormatDescription DescribePixelFormat(int format) = 0;
  virtual PaletteHandle CreatePalette(const LogicalPalette& palette) = 0;  // 0 on failure
  virtual void SelectPalette(PaletteHandle palette, bool forceBackground) = 0;
  // Number of entries the realisation changed, or GdiError.
  virtual int RealizePalette() = 0;
  virtual void UpdateColors() = 0;
  // Requests a repaint of the whole window without erasing it.
  virtual void InvalidateWindow() = 0;
};

// Sets the pixel format (no result is tested: a device without a fitting format stays black)
// and, when the chosen format needs one, builds, selects and realises the palette. Returns the
// palette, or 0 when none is needed or it could not be made.
PaletteHandle SetupPixelFormat(PixelFormatSystem& system);

// The window is about to become active: realise the palette again; the message's result is
// what the realisation returned (0 when there is no palette), and a realisation that worked
// asks for one repaint.
long QueryNewPaletteHandler(PixelFormatSystem& system, PaletteHandle palette);

// Some window changed the system palette. Nothing is done when there is no palette or the
// main window itself caused it, so realising never sets off a chain of these messages.
long PaletteChangedHandler(PixelFormatSystem& system, PaletteHandle palette, WindowHandle changedBy,
                           WindowHandle mainWindow);

// What the main window asks of its real OpenGL surface (turned into the toolkit's format by
// the viewer): RGB 8/8/8 without alpha, no stencil, double buffered, and a compatibility
// context so that immediate mode works. Depth: 32 bits where the driver has it.
struct SurfaceRequest {
  int RedBits = 8;
  int GreenBits = 8;
  int BlueBits = 8;
  int AlphaBits = 0;
  int DepthBits = 32;
  int StencilBits = 0;
  bool DoubleBuffered = true;
  bool CompatibilityProfile = true;
  int MajorVersion = 2;  // any version with immediate mode; 2.1 is what every driver has
  int MinorVersion = 1;
};

SurfaceRequest RequestedSurface();

// The depth to ask for among those the driver offers: 32 when offered, else the deepest;
// 0 when none is offered.
int ChooseDepthBits(std::span<const int> offered);

}  // namespace kivo
