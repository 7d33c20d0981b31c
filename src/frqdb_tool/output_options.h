// The options every command that shows records shares besides the filter:
//
//   --install-dir DIR          the installation whose lists name countries
//                              and languages (else the converters' one)
//   --encoding utf-8|cp1252    text and CSV as UTF-8, or the bytes as stored
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_options.h"

namespace zw::tool {

struct OutputOptions {
  std::string installDir;  // empty: Env::FindInstallDir
  bool asStored = false;   // --encoding cp1252
};

/// The two options as rows of the option table that take their values into
/// *o (which must outlive them).
std::vector<CommandLineOption> NameOptions(OutputOptions* o);

/// A text of the records or the lists (Windows-1252) for text and CSV
/// output: as UTF-8, or as stored with --encoding cp1252.
std::string Encoded(std::string_view stored, const OutputOptions& o);

}  // namespace zw::tool
