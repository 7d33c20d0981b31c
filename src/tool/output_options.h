// The options every command that shows records shares besides the filter:
//
//   --install-dir DIR          the installation whose lists name countries
//                              and languages (else the converters' one)
//   --encoding utf-8|cp1252    text and CSV as UTF-8, or the bytes as stored
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "tool/commands.h"
#include "tool/record_filter.h"

namespace zw::tool {

struct OutputOptions {
  std::string installDir;  // empty: Env::FindInstallDir
  bool asStored = false;   // --encoding cp1252
};

/// Reads --install-dir or --encoding at args[*i].
FilterArg ParseOutputOption(const Args& args, size_t* i, OutputOptions* o, std::string* err);

/// A text of the records or the lists (Windows-1252) for text and CSV
/// output: as UTF-8, or as stored with --encoding cp1252.
std::string Encoded(std::string_view stored, const OutputOptions& o);

}  // namespace zw::tool
