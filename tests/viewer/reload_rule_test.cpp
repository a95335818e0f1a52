// The watch's rule between change notices and reloads, look by look, without timers or a window.
#include "viewer/reload_rule.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using Stamps = std::vector<FileStamp>;

// Builds the stamp of a file that exists. The second field is the same for all of them and one
// time fills both time fields, so two stamps differ only by inode, size or time.
FileStamp Stamp(std::uint64_t inode, std::int64_t size, std::int64_t time) {
  return {true, 1, inode, size, time, time};
}
// Loaded, Written, Grown and GrownMore share inode 10: one file written in place, growing from 100
// to 240 bytes.
const FileStamp Loaded = Stamp(10, 100, 1000);
const FileStamp Written = Stamp(10, 120, 2000);
const FileStamp Grown = Stamp(10, 180, 2100);
const FileStamp GrownMore = Stamp(10, 240, 2200);
// Another file under the name, with the loaded one's size and times (a copy that kept them).
const FileStamp Replaced = Stamp(11, 100, 1000);
// Value-initialised, this stands for a name with no file behind it.
const FileStamp Gone{};
const FileStamp Other = Stamp(20, 50, 500);
const FileStamp OtherWritten = Stamp(20, 60, 3000);

TEST(ReloadRuleTest, LooksUntilTheFilesStandStill) {
  struct Case {
    const char* name;
    Stamps loaded;
    // What each look sees, with the step it must give. The order matters, since one rule carries
    // its state through the whole row.
    std::vector<std::pair<Stamps, WatchStep>> looks;
  };
  using S = WatchStep;
  // A change must be seen the same on two looks running before it is acted on. In the file still
  // being written, sizes 120, 180 and 240 each differ from the look before and give Look; only the
  // second 240 gives Reload.
  const Case cases[] = {
      {"a notice about another file", {Loaded}, {{{Loaded}, S::Nothing}, {{Loaded}, S::Nothing}}},
      {"a write: read once it stood still, then acted on",
       {Loaded},
       {{{Written}, S::Look}, {{Written}, S::Reload}, {{Written}, S::Nothing}}},
      {"a file still being written",
       {Loaded},
       {{{Written}, S::Look},
        {{Grown}, S::Look},
        {{GrownMore}, S::Look},
        {{GrownMore}, S::Reload}}},
      {"a replace by rename keeping size and times",
       {Loaded},
       {{{Replaced}, S::Look}, {{Replaced}, S::Reload}}},
      {"a delete followed soon by a new file",
       {Loaded},
       {{{Gone}, S::Look}, {{Written}, S::Look}, {{Written}, S::Reload}}},
      {"a file gone for good, said once, then back",
       {Loaded},
       {{{Gone}, S::Look},
        {{Gone}, S::Missing},
        {{Gone}, S::Nothing},
        {{Written}, S::Look},
        {{Written}, S::Reload}}},
      {"changed back before it stood still: a later change starts over",
       {Loaded},
       {{{Written}, S::Look},
        {{Loaded}, S::Nothing},
        {{Written}, S::Look},
        {{Written}, S::Reload}}},
      {"the second of two files",
       {Loaded, Other},
       {{{Loaded, OtherWritten}, S::Look}, {{Loaded, OtherWritten}, S::Reload}}},
      {"one of two files missing",
       {Loaded, Other},
       {{{Loaded, Gone}, S::Look}, {{Loaded, Gone}, S::Missing}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rule for each case, so no look of one row counts in the next.
    ReloadRule rule;
    rule.Loaded(c.loaded);
    for (std::size_t i = 0; i < c.looks.size(); ++i) {
      SCOPED_TRACE("look " + std::to_string(i + 1));
      EXPECT_EQ(rule.Look(c.looks[i].first), c.looks[i].second);
    }
  }
}

// An open or a merge loads the scene anew: a look made before it does not count towards a
// reload after it.
TEST(ReloadRuleTest, ALoadForgetsTheLooksBeforeIt) {
  ReloadRule rule;
  rule.Loaded({Loaded});
  EXPECT_EQ(rule.Look({Written}), WatchStep::Look);
  rule.Loaded({Loaded, Other});
  // Written was already seen once before the second Loaded call, yet this must give Look again,
  // not Reload.
  EXPECT_EQ(rule.Look({Written, Other}), WatchStep::Look);
  EXPECT_EQ(rule.Look({Written, Other}), WatchStep::Reload);
  EXPECT_EQ(rule.ActedOn(), (Stamps{Written, Other}));
  // Loading with the stamps just read makes them the new baseline, so the same look asks for
  // nothing.
  rule.Loaded({Written});
  EXPECT_EQ(rule.ActedOn(), Stamps{Written});
  EXPECT_EQ(rule.Look({Written}), WatchStep::Nothing);
}

}  // namespace
}  // namespace kivo
