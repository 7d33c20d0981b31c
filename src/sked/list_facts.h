// What is known of the schedule list in place, kept beside it in
// WorkDir\InputList\YSKElist.ini (section [List]): the season, date line and
// day numbering that its banner names, and, for a downloaded list, where and
// when it was fetched with the server's validators (ETag, Last-Modified),
// which let the next download ask for the list only when it has changed.
//
// The file is written whole, and only once the list it describes is in
// place: a run that fails, or stops between the two, leaves facts that
// describe the list before, never a newer one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "os/env.h"
#include "sked/list_banner.h"

namespace zw {

struct ListFacts {
  ListBanner banner;
  // Set for a list that a run downloaded, empty for one put in place.
  std::string address;       // the address it was fetched from
  int64_t downloadedAt = 0;  // seconds since 1970 UTC; 0: not downloaded
  std::string etag;          // as the server sent them
  std::string lastModified;
  uint64_t listBytes = 0;    // the list's size when it was put in place
};

/// The facts' file under WorkDir.
inline constexpr char kListFactsFile[] = "\\InputList\\YSKElist.ini";

/// WorkDir\InputList\YSKElist.ini.
std::string ListFactsPath(const std::string& workDir);
/// The same for the schedule database at databasePath (InstallDir\Data\FrqData0C.bin).
std::string ListFactsPathForDatabase(const std::string& databasePath);

/// False when there is no such file (facts then stays as it was).
bool ReadListFacts(Env& env, const std::string& path, ListFacts* facts);

/// The facts written into a replacement of path that is not yet in place
/// (committed, or handed to a switch of several files, by the caller); null
/// with *err.
std::unique_ptr<OutputFile> StartListFacts(Env& env, const std::string& path, const ListFacts& facts,
                                           std::string* err);

/// "2013-12-05 12:34 UTC".
std::string UtcTimeText(int64_t secondsSince1970);

}  // namespace zw
