// Test lists for the parser thread tests: long lists of every kind of line,
// made from a sample list, and the fates of a parse in one text.
#pragma once

#include <string>

#include "app/line_fate.h"

namespace zw::testing {

/// Thousands of lines made from the sample list's own lines: many repeated
/// as they are (repeats), many with one character changed (new records,
/// lines that are no longer data, unknown codes and sites), and a few hostile
/// ones (a line longer than the line buffer, blank lines, binary bytes, no
/// line feed at the end). Enough for many batches of lines.
std::string MixedList(const std::string& sample, unsigned seed);

/// The count of every fate and every line without a record, as one text.
std::string Fates(const LineTally& tally);

}  // namespace zw::testing
