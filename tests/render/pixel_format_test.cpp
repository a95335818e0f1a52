/*
 * Checks the choice of a pixel format, the colour palette for 8-bit displays and the handling of
 * palette messages against a fake window system. SetupPixelFormat chooses, sets and describes a
 * format, in that order, and goes on to create, select and realise a palette only if the described
 * format needs one. The handle it returns is what the two message handlers take later, with 0
 * meaning that there is no palette and nothing to do. The fake logs each call as text, so the
 * tests can compare order and arguments together.
 */
#include "render/pixel_format.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// A window system whose chosen format and realisation result a test sets; records each call.
class FakeSystem : public PixelFormatSystem {
 public:
  PixelFormatDescription chosen;
  // Any value but 0 works here, since 0 means that creation failed.
  PaletteHandle paletteToCreate = 77;
  // What RealizePalette reports: the number of changed entries, or GdiError.
  int realizeResult = 5;
  std::vector<std::string> calls;
  // These two stay empty until the matching call is made, so a test can tell "not called" from
  // "called with default values".
  std::optional<PixelFormatDescription> requested;
  std::optional<LogicalPalette> created;

  int ChoosePixelFormat(const PixelFormatDescription& r) override {
    requested = r;
    calls.push_back("Choose");
    // A recognisable format number: "Set 3" and "Describe 3" in the log prove that it was passed
    // on.
    return 3;
  }
  bool SetPixelFormat(int format, const PixelFormatDescription&) override {
    calls.push_back("Set " + std::to_string(format));
    return true;
  }
  PixelFormatDescription DescribePixelFormat(int format) override {
    calls.push_back("Describe " + std::to_string(format));
    return chosen;
  }
  PaletteHandle CreatePalette(const LogicalPalette& palette) override {
    created = palette;
    calls.push_back("CreatePalette");
    return paletteToCreate;
  }
  void SelectPalette(PaletteHandle palette, bool forceBackground) override {
    calls.push_back("Select " + std::to_string(palette) + (forceBackground ? " bg" : " fg"));
  }
  int RealizePalette() override {
    calls.push_back("Realize");
    return realizeResult;
  }
  void UpdateColors() override { calls.push_back("UpdateColors"); }
  void InvalidateWindow() override { calls.push_back("Invalidate"); }
};

// An index holds red in bits 0 to 2, green in bits 3 to 5 and blue in bits 6 and 7.
PixelFormatDescription EightBitFormat() {
  PixelFormatDescription d;
  d.Flags = pfd::DRAW_TO_WINDOW | pfd::SUPPORT_OPENGL | pfd::DOUBLEBUFFER | pfd::NEED_PALETTE;
  d.ColorBits = 8;
  d.RedBits = 3;
  d.RedShift = 0;
  d.GreenBits = 3;
  d.GreenShift = 3;
  d.BlueBits = 2;
  d.BlueShift = 6;
  return d;
}

TEST(PixelFormat, RequestAsksOnlyForDoubleBufferedColourAndDepth) {
  const PixelFormatDescription d = RequestedPixelFormat();
  EXPECT_EQ(d.Size, 40);
  EXPECT_EQ(d.Version, 1);
  // 0x25 is double buffer (1), draw to window (4) and OpenGL support (0x20). The palette flag is
  // not requested; the system sets it in the format it describes.
  EXPECT_EQ(d.Flags, 0x25u);
  EXPECT_EQ(d.PixelType, pfd::TYPE_RGBA);
  EXPECT_EQ(d.ColorBits, 24);
  EXPECT_EQ(d.DepthBits, 32);
  // Bit counts are not negative, so a sum of 0 means that each of the four is 0.
  EXPECT_EQ(d.AlphaBits + d.AccumBits + d.StencilBits + d.AuxBuffers, 0);
  EXPECT_EQ(d.LayerType, pfd::MAIN_PLANE);
}

TEST(PixelFormat, EightBitPaletteEntries) {
  const std::optional<LogicalPalette> palette = PaletteFor(EightBitFormat());
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->Version, 0x300);
  ASSERT_EQ(palette->Entries.size(), 256u);
  // Each colour's bits are scaled to 0..255 and rounded down. Index 73 is binary 01 001 001, so
  // each colour is 1: red and green give 255 / 7 = 36, blue gives 255 / 3 = 85. Index 2 gives 2 *
  // 255 / 7 = 72.86, stored as 72.
  const struct {
    int index;
    PaletteEntry entry;
  } cases[] = {
      {0, {0, 0, 0, 0}},    {1, {36, 0, 0, 0}},    {2, {72, 0, 0, 0}},    {7, {255, 0, 0, 0}},
      {56, {0, 255, 0, 0}}, {73, {36, 36, 85, 0}}, {192, {0, 0, 255, 0}}, {255, {255, 255, 255, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(palette->Entries[c.index], c.entry) << c.index;
  for (const PaletteEntry& e : palette->Entries) ASSERT_EQ(e.Flags, 0);
}

// With no blue bits the largest blue value is 0, so scaling by it would divide by zero; the entry
// must get 0 instead. Red is unaffected: the low three bits of 255 are 7, which gives full
// intensity.
TEST(PixelFormat, ColourWithoutBitsGetsIntensityZero) {
  PixelFormatDescription d = EightBitFormat();
  d.BlueBits = 0;
  const std::optional<LogicalPalette> palette = PaletteFor(d);
  ASSERT_TRUE(palette);
  for (const PaletteEntry& e : palette->Entries) ASSERT_EQ(e.Blue, 0);
  EXPECT_EQ(palette->Entries[255].Red, 255);
}

// The first format lacks the palette flag. The second has it, but its 16 bits would mean 65536
// entries.
TEST(PixelFormat, NoPaletteForTrueColourOrTooManyBits) {
  PixelFormatDescription trueColour = RequestedPixelFormat();
  EXPECT_FALSE(PaletteFor(trueColour));
  PixelFormatDescription sixteen = EightBitFormat();
  sixteen.ColorBits = 16;
  EXPECT_FALSE(PaletteFor(sixteen));
}

TEST(SetupPixelFormat, TrueColourBuildsNoPaletteAndHandlersDoNothing) {
  FakeSystem system;
  system.chosen = RequestedPixelFormat();
  const PaletteHandle palette = SetupPixelFormat(system);
  EXPECT_EQ(palette, 0u);
  EXPECT_EQ(system.calls, (std::vector<std::string>{"Choose", "Set 3", "Describe 3"}));
  EXPECT_EQ(system.requested, RequestedPixelFormat());

  system.calls.clear();
  EXPECT_EQ(QueryNewPaletteHandler(system, palette), 0);
  // The two windows differ, so only the missing palette can be what stops the handler.
  EXPECT_EQ(PaletteChangedHandler(system, palette, 1, 2), 0);
  EXPECT_TRUE(system.calls.empty());
}

TEST(SetupPixelFormat, PaletteFormatBuildsSelectsAndRealises) {
  FakeSystem system;
  system.chosen = EightBitFormat();
  EXPECT_EQ(SetupPixelFormat(system), 77u);
  // The palette must be selected before it is realised, because realising acts on the selected
  // one. "fg" means that it is not forced into the background.
  EXPECT_EQ(system.calls, (std::vector<std::string>{"Choose", "Set 3", "Describe 3",
                                                    "CreatePalette", "Select 77 fg", "Realize"}));
  ASSERT_TRUE(system.created);
  EXPECT_EQ(system.created->Entries.size(), 256u);
}

TEST(SetupPixelFormat, FailedPaletteCreationLeavesNone) {
  FakeSystem system;
  system.chosen = EightBitFormat();
  system.paletteToCreate = 0;
  EXPECT_EQ(SetupPixelFormat(system), 0u);
  // A palette that could not be created is neither selected nor realised.
  EXPECT_EQ(system.calls.back(), "CreatePalette");
}

TEST(PaletteMessages, QueryNewPaletteReturnsChangedEntriesAndRepaintsOnce) {
  // A result of 0 changed entries still repaints; only GdiError skips it, and that value is
  // returned as it came.
  const struct {
    int realized;
    std::vector<std::string> calls;
  } cases[] = {
      {12, {"Realize", "Invalidate"}},
      {0, {"Realize", "Invalidate"}},
      {GdiError, {"Realize"}},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.realizeResult = c.realized;
    EXPECT_EQ(QueryNewPaletteHandler(system, 77), c.realized);
    EXPECT_EQ(system.calls, c.calls) << c.realized;
  }
}

TEST(PaletteMessages, PaletteChangedFollowsOtherWindowsOnly) {
  const WindowHandle self = 100, other = 200;
  // The return value is 0 in each row, even when realising fails. After a success the colours are
  // updated in place, without the repaint that QueryNewPalette asks for.
  const struct {
    PaletteHandle palette;
    WindowHandle changedBy;
    int realized;
    std::vector<std::string> calls;
  } cases[] = {
      {77, other, 4, {"Realize", "UpdateColors"}},
      {77, other, GdiError, {"Realize"}},
      {77, self, 4, {}},  // caused by our own realisation: no chain of messages
      {0, other, 4, {}},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.realizeResult = c.realized;
    EXPECT_EQ(PaletteChangedHandler(system, c.palette, c.changedBy, self), 0);
    EXPECT_EQ(system.calls, c.calls);
  }
}

TEST(SurfaceRequest, TrueColourDoubleBufferedCompatibilityWithDeepestDepth) {
  const SurfaceRequest s = RequestedSurface();
  EXPECT_EQ((std::vector<int>{s.RedBits, s.GreenBits, s.BlueBits, s.AlphaBits, s.StencilBits}),
            (std::vector<int>{8, 8, 8, 0, 0}));
  EXPECT_TRUE(s.DoubleBuffered);
  EXPECT_TRUE(s.CompatibilityProfile);
  EXPECT_EQ(s.DepthBits, 32);

  // The unsorted list {24, 16} shows that the largest value wins, not the last one. An empty list
  // gives 0.
  const struct {
    std::vector<int> offered;
    int chosen;
  } cases[] = {
      {{16, 24, 32}, 32},
      {{24, 16}, 24},
      {{0, 16}, 16},
      {{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseDepthBits(c.offered), c.chosen);
}

}  // namespace
}  // namespace kivo
