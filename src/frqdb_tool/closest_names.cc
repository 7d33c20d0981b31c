/*
 * Ranks candidate names by how near they are to a typed one and words the best as a question.
 * ClosestNames lowers the ASCII letters of both sides, lets Closeness score each pair, and sorts
 * by score; DidYouMean joins the result into text.
 */
#include "frqdb_tool/closest_names.h"

#include <algorithm>

#include "frqdb_tool/names.h"

namespace zw::tool {

namespace {

// Counts the single-byte inserts, deletes and replacements between the two, keeping one row of the
// table; diagonal saves the value the row held at j - 1 before it was overwritten. A UTF-8 letter
// of two bytes can count twice.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::vector<std::string> Words(const std::string& lower) {
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word. Bytes from 0x80 up count as letters, so UTF-8 letters are
  // not split.
  for (char c : lower + " ") {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// How close a candidate is: lower is closer; -1 when it is not close at all.
int Closeness(const std::string& typed, const std::string& candidate) {
  // A name equal to the typed one is no suggestion.
  if (typed.empty() || candidate == typed) return -1;
  const std::vector<std::string> words = Words(candidate);
  std::string initials, initialsOfMain;
  for (const std::string& w : words) {
    initials += w[0];
    if (w != "of" && w != "the" && w != "and" && w != "de") initialsOfMain += w[0];
  }
  // "usa" fits "united states of america" only without the "o" of "of"; "usoa" fits too.
  if (typed.size() >= 2 && (typed == initials || typed == initialsOfMain) && words.size() > 1) return 0;
  if (typed.size() >= 3 && candidate.rfind(typed, 0) == 0) return 1;
  if (typed.size() >= 3)
    for (const std::string& w : words)
      if (w.rfind(typed, 0) == 0) return 2;
  // Longer names may hold more slips: "germny" has six letters, so two are allowed, and "germany"
  // at distance 1 scores 3, behind every match by beginning.
  const size_t slips = typed.size() <= 4 ? 1 : typed.size() <= 8 ? 2 : 3;
  const size_t d = EditDistance(typed, candidate);
  if (d <= slips) return 2 + static_cast<int>(d);
  return -1;
}

}  // namespace

std::vector<std::string> ClosestNames(std::string_view typed, const std::vector<std::string>& candidates,
                                      size_t most) {
  const std::string want = AsciiLower(typed);
  std::vector<std::pair<int, std::string>> scored;
  for (const std::string& c : candidates) {
    const int score = Closeness(want, AsciiLower(c));
    if (score < 0) continue;
    if (std::none_of(scored.begin(), scored.end(), [&](const auto& s) { return s.second == c; }))
      scored.emplace_back(score, c);
  }
  // Stable, so equal scores keep the candidates' order.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (size_t i = 0; i < scored.size() && i < most; ++i) out.push_back(scored[i].second);
  return out;
}

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& candidates) {
  const std::vector<std::string> close = ClosestNames(typed, candidates);
  if (close.empty()) return {};
  std::string text = "; did you mean ";
  for (size_t i = 0; i < close.size(); ++i)
    text += (i == 0 ? "" : i + 1 == close.size() ? " or " : ", ") + close[i];
  return text + "?";
}

}  // namespace zw::tool
