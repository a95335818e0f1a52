// The replaced-whole file writer: the system's errors as the text the user is shown.

#include "scene/atomic_file.h"

#include <cstring>
#include <system_error>
#include <utility>

#include "platform/replacing_file.h"

namespace kivo {
namespace {

// Runs one step of the replacement; a system error becomes "path: reason".
template <typename Step>
decltype(auto) Shown(const std::string& shownPath, Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const std::system_error& e) {
    throw FileWriteError(shownPath + ": " + std::strerror(e.code().value()));
  }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& targetPath, Durability durability)
    : shownPath_(targetPath) {
  file_ = Shown(shownPath_, [&] {
    return std::make_unique<ReplacingFile>(targetPath, durability == Durability::Synced);
  });
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_->IsOpen()) throw FileWriteError(shownPath_ + ": the file is closed");
  Shown(shownPath_, [&] { file_->Write(bytes); });
}

void AtomicFileWriter::Commit() {
  if (!file_->IsOpen()) throw FileWriteError(shownPath_ + ": the file is closed");
  Shown(shownPath_, [&] { file_->Commit(); });
}

}  // namespace kivo
