// Writing the glTF document straight into an atomic file, without a copy in memory.

#include "export/gltf_export.h"

#include <array>
#include <ostream>
#include <streambuf>

#include "scene/ascii_case.h"
#include "scene/atomic_file.h"
#include "scene/file_identity.h"
#include "scene/save_scene.h"

namespace kivo {
namespace {

// A stream buffer that hands its bytes to an AtomicFileWriter in large blocks.
class AtomicFileBuffer : public std::streambuf {
 public:
  explicit AtomicFileBuffer(AtomicFileWriter& file) : file_(file) {
    setp(block_.data(), block_.data() + block_.size());
  }
  // Drains nothing: bytes still in the block are lost unless the stream is flushed before the
  // buffer goes.
  ~AtomicFileBuffer() override = default;

 protected:
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      // The drain has just emptied the block, so there is room for c.
      pbump(1);
    }
    // For an eof argument this still returns a value other than eof, which would mean failure.
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // A run of 65,536 bytes or more skips the block. What is already pending goes out first, which
    // keeps the bytes in order.
    if (n >= static_cast<std::streamsize>(block_.size())) {
      Drain();
      file_.Write({s, static_cast<std::size_t>(n)});
      return n;
    }
    return std::streambuf::xsputn(s, n);
  }
  int sync() override {
    Drain();
    return 0;
  }

 private:
  void Drain() {
    if (pptr() > pbase()) file_.Write({pbase(), static_cast<std::size_t>(pptr() - pbase())});
    setp(block_.data(), block_.data() + block_.size());
  }

  AtomicFileWriter& file_;
  std::array<char, 1 << 16> block_;
};

}  // namespace

std::optional<GltfContainer> GltfContainerFor(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".glb")) return GltfContainer::Binary;
  if (EndsWithIgnoringCase(path, ".gltf")) return GltfContainer::Text;
  return std::nullopt;
}

GltfSummary ExportSceneToGltf(const Scene& scene, const GltfExportSettings& settings,
                              const std::string& target) {
  if (IsLoadedSource(scene, target)) throw SaveError(LoadedNameMessage);
  AtomicFileWriter file(target);
  GltfSummary summary;
  {
    AtomicFileBuffer buffer(file);
    std::ostream out(&buffer);
    // With badbit in the mask the stream rethrows the FileWriteError of a failed Write itself.
    out.exceptions(std::ios::badbit);
    summary = WriteGltfDocument(scene, settings,
                                GltfContainerFor(target).value_or(GltfContainer::Binary), out);
    // Hands the last, partly filled block to the file; without it Commit would come before the end
    // of the document was written.
    out.flush();
  }
  // Reached only when nothing above has thrown, so a failed export is never committed.
  file.Commit();
  return summary;
}

}  // namespace kivo
