// The names closest to one a person typed, for "did you mean ...?" after a
// name that matches nothing: the names it begins (at least three letters:
// "Russia", "Russian Federation"), the names whose initials it is ("UK",
// "United Kingdom"), the names that hold it as a word, and the names a slip
// of a letter or two away ("Germny").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zw::tool {

/// At most `most` of candidates (UTF-8), best first; none when nothing is
/// close. Letter case does not count.
std::vector<std::string> ClosestNames(std::string_view typed, const std::vector<std::string>& candidates,
                                      size_t most = 3);

/// "; did you mean A?" or "; did you mean A, B or C?", empty when none is close.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& candidates);

}  // namespace zw::tool
