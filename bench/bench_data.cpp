// Writes the benchmarks' large scene as T3G and OBJ files from one seeded generator, and builds
// the frame scene in memory.
#include "bench/bench_data.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace kivo::bench {
namespace {

// A small, fully specified generator, so the data is the same on every machine and library.
class SplitMix64 {
 public:
  // The state advances by a fixed step on each call and the result is a scramble of it, all in
  // unsigned arithmetic that wraps. The data therefore depends on the order of calls: one more
  // draw, or two swapped, changes everything generated after it.
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in low..high.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // Both ends are included: for -500..500 the remainder is taken by 1001, giving 0..1000 before
    // low is added. high must not be below low.
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

void AppendInt(std::string& out, std::int64_t value) {
  // The longest 64-bit value, with its sign, has 20 characters, so the conversion always fits. It
  // writes no terminator; the returned end pointer marks where the text stops.
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A coordinate given in hundredths, in the saver's form: whole values as integers, others with
// exactly two decimals.
void AppendCentis(std::string& out, std::int64_t centis) {
  if (centis % 100 == 0) {
    AppendInt(out, centis / 100);
    return;
  }
  // The sign is written apart because the integer division drops it for values between -1 and 0:
  // -5 gives magnitude 5, whole part 0 and the text "-0.05".
  if (centis < 0) out.push_back('-');
  std::int64_t magnitude = centis < 0 ? -centis : centis;
  AppendInt(out, magnitude / 100);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + magnitude % 100 / 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

LargeFile MakeLargeFile(int index) {
  // Each index has a seed of its own, so a file can be made alone or in any order and still get
  // the same content.
  SplitMix64 random(0x4B49564FULL + static_cast<std::uint64_t>(index));
  LargeFile file;
  // Records are collected apart from the header, which states the number of primitives and so can
  // be written only after the loop.
  std::string records;
  std::int64_t primitives = 0;
  std::string obj = "# benchmark scene, file " + std::to_string(index) + "\n";
  std::string corner;
  // Only the T3G records count towards the limit, which is passed by less than one quad's record.
  // The motion groups and the header come on top.
  while (records.size() < LargeFileBytes) {
    // A quad around a centre within +-200 units, corners up to 5 units off it.
    std::int64_t centre[3] = {random.Between(-20000, 20000), random.Between(-20000, 20000),
                              random.Between(-20000, 20000)};
    records += " 2 4 ";
    AppendInt(records, random.Between(0, 15));
    records += " 4 ";
    for (int k = 0; k < 4; ++k) {
      obj += 'v';
      for (std::int64_t c : centre) {
        // The text is made once and appended to both formats, so their coordinates agree digit for
        // digit. A centre of 19900 with an offset of 250 gives "201.50" in each.
        corner.clear();
        AppendCentis(corner, c + random.Between(-500, 500));
        records += corner;
        records += ' ';
        obj += ' ';
        obj += corner;
      }
      obj += '\n';
    }
    records += "\r\n";
    obj += 'f';
    // OBJ numbers vertices from 1 through the whole file. Vertices still holds the count before
    // this quad, so the second quad writes "f 5 6 7 8"; it must grow only afterwards.
    for (int k = 1; k <= 4; ++k) {
      obj += ' ';
      AppendInt(obj, file.Vertices + k);
    }
    obj += '\n';
    file.Vertices += 4;
    ++primitives;
  }
  // Motion groups come after the quads because their vertex numbers are drawn from the final
  // vertex count. The OBJ text gets nothing for them.
  for (int g = 1; g <= MotionGroupsPerFile; ++g) {
    records += " 3 ";
    AppendInt(records, g);
    records += ' ';
    for (int axis = 0; axis < 3; ++axis) {
      std::string text;
      AppendCentis(text, random.Between(-1000, 1000));
      // Unlike the coordinates, whole values keep two decimals here: 7 becomes "7.00".
      records += text.find('.') == std::string::npos ? text + ".00" : text;
      records += ' ';
    }
    // This number must match the length of the loop below. The vertex numbers are drawn
    // independently, so one can occur twice.
    records += "200 ";
    for (int k = 0; k < 200; ++k) {
      AppendInt(records, random.Between(1, file.Vertices));
      records += ' ';
    }
    records += "\r\n";
  }
  file.T3g = ". benchmark scene, file " + std::to_string(index) + "\r\n 1 ";
  AppendInt(file.T3g, primitives);
  file.T3g += " 0 0 0 0 0 0\r\n";
  file.T3g += records;
  file.Obj = std::move(obj);
  return file;
}

LargeScene WriteLargeScene(const std::filesystem::path& folder) {
  LargeScene scene;
  for (int i = 0; i < LargeSceneFiles; ++i) {
    LargeFile file = MakeLargeFile(i);
    std::string stem = std::to_string(i);
    // Pads to three digits: 7 gives "file_007". The min keeps the unsigned subtraction from
    // wrapping when the index has more than three digits.
    stem = "file_" + std::string(3 - std::min<std::size_t>(3, stem.size()), '0') + stem;
    std::filesystem::path t3g = folder / (stem + ".t3g");
    std::filesystem::path obj = folder / (stem + ".obj");
    WriteFile(t3g, file.T3g);
    WriteFile(obj, file.Obj);
    scene.T3gPaths.push_back(t3g.string());
    scene.ObjPaths.push_back(obj.string());
    scene.T3gBytes += static_cast<std::int64_t>(file.T3g.size());
    scene.ObjBytes += static_cast<std::int64_t>(file.Obj.size());
    scene.Vertices += file.Vertices;
  }
  return scene;
}

void MakeFrameScene(Scene& scene, FrameColours colours) {
  ClearScene(scene);
  constexpr int Columns = 40, Rows = 25;  // 1,000 quads per object
  static_assert(Columns * Rows == FramePolygonsPerObject);
  constexpr float CellWidth = 50.0f, CellHeight = 36.0f;  // 10 x 10 objects fill the view
  for (int n = 1; n <= FrameObjects; ++n) {
    ObjectSlot& object = scene.Object(n);
    object.Translation = {0.0f, 0.0f, -800.0f};
    object.MotionState.Fill(MotionAbsent);
    // Objects are numbered from 1, ten to a row. Object 1 starts at x = -250 and object 10 at 200,
    // ending at 250; the rows likewise span y from -180 to 180.
    float left = (static_cast<float>((n - 1) % 10) - 5.0f) * CellWidth;
    float bottom = (static_cast<float>((n - 1) / 10) - 5.0f) * CellHeight;
    // A rippled sheet, so the polygon normals differ.
    auto corner = [&](int i, int j) {
      // Depends only on the grid position and the object, so neighbouring quads meet exactly. The
      // depth offset is -5 to 5: in object 1, corner (0, 0) gets -4 and corner (1, 0) gets 3.
      return Point3{left + static_cast<float>(i) * CellWidth / Columns,
                    bottom + static_cast<float>(j) * CellHeight / Rows,
                    static_cast<float>((i * 7 + j * 13 + n) % 11) - 5.0f};
    };
    object.Primitives.reserve(FramePolygonsPerObject);
    for (int j = 0; j < Rows; ++j) {
      for (int i = 0; i < Columns; ++i) {
        Primitive quad;
        quad.Id = j * Columns + i + 1;
        quad.Kind = KindPolygon;
        quad.Colour =
            colours == FrameColours::Mixed ? (n + i + j) % (MaxColour + 1) : n % (MaxColour + 1);
        quad.Vertices = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
        object.Primitives.push_back(std::move(quad));
      }
    }
  }
  // The slots were filled directly, so the count is set by hand; AddRunningMotions and
  // StepEveryMotion go by it.
  scene.LoadedCount = FrameObjects;
  scene.CurrentObject = FrameObjects;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it holds the
  // real name only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "kivo-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal is reported there and not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kivo::bench
