/*
 * Draws sample lines with a seeded generator, damages some of them and prints a parse's tally as
 * text that tests can compare. The seed is the sole source of chance, so a failing list can be
 * made again.
 */
#include "testing/mixed_list.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

namespace zw::testing {

std::string MixedList(const std::string& sample, unsigned seed) {
  std::vector<std::string> lines;
  std::istringstream in(sample);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::mt19937 rng(seed);
  const std::string alphabet = "0123456789 ABCXYZabcxyz.-'(";
  std::string out;
  for (int i = 0; i < 9000; ++i) {
    // The sample needs at least four lines: with none this divides by zero, and lines[3] is read
    // at the end.
    std::string l = lines[rng() % lines.size()];
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        break;  // as it is
      case 7:
        // The 18 multiples of 500 reach this branch one time in eight, so a list has about two
        // such lines.
        if (i % 500 == 0) l = std::string(300 + rng() % 300, static_cast<char>('a' + rng() % 26));
        else if (i % 97 == 0) l = "\x01\xff\x80\x7f";  // no Ctrl-Z: it would end the list
        else if (i % 89 == 0) l.clear();
        break;
      default:
        if (!l.empty()) l[rng() % std::min<size_t>(l.size(), 130)] = alphabet[rng() % alphabet.size()];
    }
    out += l;
    out += '\n';
  }
  out += lines[3];  // the last line without a line feed
  return out;
}

std::string Fates(const LineTally& tally) {
  std::string s;
  for (size_t f = 0; f < kLineFateCount; ++f) s += std::to_string(tally.Count(static_cast<LineFate>(f))) + " ";
  for (const NoRecordLine& l : tally.NoRecordLines())
    s += "\n" + std::to_string(l.number) + " " + LineFateText(l.fate) + " " + l.text;
  return s;
}

}  // namespace zw::testing
