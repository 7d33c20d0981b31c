// What every fuzz target shares: the input cut into parts, and one place that
// hands bytes to the readers. The readers open their files by path through
// the platform's Env, so Put writes the bytes as the file a reader expects
// under a scratch installation of this process, and env() is the Env that
// the targets hand to the readers (a target has no main of its own: the
// scratch installation makes it once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frqdb/frq_record.h"
#include "mwlist/frq_pool.h"
#include "os/env.h"
#include "refdata/ref_tables.h"

namespace zw::fuzz {

/// Parts of a fuzz input are separated by this line.
constexpr std::string_view kPartMarker = "\n@@\n";

/// The input cut at each marker into exactly n parts (missing ones empty; the
/// last part keeps any further markers).
std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t n);

/// Lines of text, split at '\n' (the '\n' removed).
std::vector<std::string_view> Lines(std::string_view text);

/// A folder of this process laid out as the host's installation.
class Scratch {
 public:
  /// The one scratch installation of the process (made on first use, removed at exit).
  static Scratch& Get();
  ~Scratch();

  const std::string& installDir() const { return installDir_; }
  /// The Env of the process: the platform's, its pauses not waited (a busy
  /// reply costs a target no time).
  Env& env() { return *env_; }
  /// installDir\Data\Skedwise, as the run forms it.
  std::string workDir() const;
  /// Writes bytes as the file MakePath(installDir(), pattern), creating its
  /// folders; returns the path.
  std::string Put(std::string_view pattern, std::string_view bytes);
  /// The same under workDir().
  std::string PutInWorkDir(std::string_view pattern, std::string_view bytes);
  /// Removes the file, if any.
  void Remove(std::string_view pattern);

 private:
  Scratch();
  std::unique_ptr<Env> env_;
  std::string installDir_;
};

/// Raw records from bytes, 348 each; a short last piece is padded with zeros.
/// At most max records.
std::vector<FrqRecord> Records(std::string_view bytes, size_t max);

/// The sample installation's reference tables (examples/orbitune), loaded
/// once: the look-ups of the line targets run against real data.
RefTables& SampleRefTables();
/// The sample installation's pool.
const FrqPool& SamplePool();

/// The workers a target's conversion has beside the calling thread: as a
/// run on this machine has them.
int Workers();

/// Every text field of the record ends inside its field (a 28-character
/// site right after it).
bool TextFieldsTerminated(const FrqRecord& r);

/// A finding that the sanitizers cannot see: prints what failed and aborts.
[[noreturn]] void Fail(const char* what, const char* file, int line);

}  // namespace zw::fuzz

#define ZW_FUZZ_CHECK(cond) \
  do {                      \
    if (!(cond)) ::zw::fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (0)
