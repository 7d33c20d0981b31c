/*
 * Builds a schedule list of a chosen length from a small sample. The sample is split into the
 * lines before its first data line, kept once as header, and its data lines, which are then
 * repeated in turn with a rising frequency. Other lines after the first data line are dropped.
 */
#include "testing/grown_list.h"

#include <cstdio>
#include <vector>

namespace zw::testing {

namespace {

// A data line starts with its frequency in kHz, right-aligned in columns
// 1-5: "  198 BBC WORLD SERVICE ...".
constexpr size_t kKhzColumns = 5;

bool IsDataLine(const std::string& line) {
  if (line.size() <= kKhzColumns) return false;
  bool digit = false;
  // Spaces may only precede the digits: "  198" passes, "19 8 " and five blanks do not.
  for (size_t i = 0; i < kKhzColumns; ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != ' ' || digit)
      return false;
  }
  return digit;
}

}  // namespace

std::string GrowScheduleList(const std::string& sample, int dataLines, int firstKhz) {
  std::string header;
  std::vector<std::string> data;
  for (size_t at = 0; at < sample.size();) {
    size_t end = sample.find('\n', at);
    // Keeps the newline with its line, so the pieces can be joined again unchanged.
    end = end == std::string::npos ? sample.size() : end + 1;
    std::string line = sample.substr(at, end - at);
    if (IsDataLine(line))
      data.push_back(std::move(line));
    else if (data.empty())
      header += line;
    at = end;
  }
  std::string out = header;
  // Without data lines there is nothing to repeat, and the modulo below would divide by zero.
  if (data.empty()) return out;
  out.reserve(header.size() + static_cast<size_t>(dataLines) * data[0].size());
  for (int i = 0; i < dataLines; ++i) {
    std::string line = data[static_cast<size_t>(i) % data.size()];
    char khz[16];
    // The remainder keeps the number within five columns: 99999 is followed by 0.
    std::snprintf(khz, sizeof(khz), "%5d", (firstKhz + i) % 100000);
    line.replace(0, kKhzColumns, khz, kKhzColumns);
    out += line;
  }
  return out;
}

}  // namespace zw::testing
