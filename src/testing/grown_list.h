// A schedule list grown from a sample one to any number of data lines, for
// the tests that need a list past the sizes at which the program changes
// its ways (the database written ahead, from 8192 records on). The sample's
// data lines are taken in turn, each under a frequency of its own, rising
// from line to line as in the published list, so that every line gives its
// own records. The sample's header lines come first, as they stand.
#pragma once

#include <string>

namespace zw::testing {

/// dataLines data lines after the sample's header, at firstKhz, firstKhz + 1,
/// ... kHz (at most 99999: the field has five columns). Line ends as in the
/// sample.
std::string GrowScheduleList(const std::string& sample, int dataLines, int firstKhz = 1000);

}  // namespace zw::testing
