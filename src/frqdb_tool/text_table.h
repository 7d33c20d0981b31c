// A table of UTF-8 cells laid out to fit a width: fixed columns keep their
// widest cell; flexible columns share what is left, each cut (with "…") only
// as far as it must, the narrowest first kept whole; when even their
// narrowest widths do not fit, the columns that may go are dropped in their
// order. A cell may carry a shorter form that is shown when the whole one
// does not fit its column (a country's code for its name).
#pragma once

#include <string>
#include <vector>

namespace zw::tool {

struct TableColumn {
  std::string title;
  bool right = false;    // aligned right (numbers)
  bool flexible = false;
  int minWidth = 0;      // flexible: the narrowest it is cut to
  int weight = 10;       // flexible: a larger weight is cut later
  int dropOrder = 0;     // flexible: 1 goes first, 2 next ...; 0 never
};

struct TableCell {
  std::string text;
  std::string shorter;  // shown instead of a cut text, when it fits
};

using TableRow = std::vector<TableCell>;

/// The header line and the rows, one line each, none longer than width
/// characters (no limit when width is 0), blanks at line ends cut.
std::vector<std::string> LayOutTable(const std::vector<TableColumn>& columns,
                                     const std::vector<TableRow>& rows, int width);

}  // namespace zw::tool
