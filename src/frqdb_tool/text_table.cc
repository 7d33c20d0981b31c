/*
 * Lays out a text table in two stages: LayOutTable first settles a width for each column, then
 * prints the title row and the data rows through the same line builder. Every width is counted in
 * characters, and Shown decides what a cell displays at a given width. The width search relies on
 * Shown too, to find columns that need less once their cells fall back to shorter forms. The
 * search repeats with one column fewer until the rest fits or nothing more may be dropped.
 */
#include "frqdb_tool/text_table.h"

#include <algorithm>

#include "common/cp1252.h"

namespace zw::tool {

namespace {

int Length(const std::string& s) { return static_cast<int>(Utf8Length(s)); }

// Whole text first, then the shorter form if that fits, then a cut. At width 5 "Germany" with the
// shorter form "D" gives "D"; without one it gives "Germ…", four characters and the ellipsis
// counted as one. Width 0 or less gives an empty text, which also keeps width - 1 from turning
// into a huge size_t.
std::string Shown(const TableCell& cell, int width) {
  std::string text = cell.text;
  if (Length(text) > width) {
    if (!cell.shorter.empty() && Length(cell.shorter) <= width) text = cell.shorter;
    else text = width <= 0 ? std::string() : Utf8Prefix(text, static_cast<size_t>(width - 1)) + "\xE2\x80\xA6";
  }
  return text;
}

std::string Fit(const TableCell& cell, int width, bool right) {
  const std::string text = Shown(cell, width);
  const std::string pad(static_cast<size_t>(std::max(0, width - Length(text))), ' ');
  return right ? pad + text : text + pad;
}

}  // namespace

// Each row must hold at least as many cells as there are columns, since cells are indexed by
// column without a check.
std::vector<std::string> LayOutTable(const std::vector<TableColumn>& columns,
                                     const std::vector<TableRow>& rows, int width) {
  const size_t n = columns.size();
  std::vector<int> natural(n), shown(n);
  std::vector<bool> kept(n, true);
  for (size_t c = 0; c < n; ++c) {
    natural[c] = Length(columns[c].title);
    for (const TableRow& row : rows) natural[c] = std::max(natural[c], Length(row[c].text));
  }
  shown = natural;
  if (width > 0) {
    for (;;) {
      // Starting at -1 and adding 1 per kept column counts the blanks: three columns give 2.
      int fixed = -1, mins = 0, wanted = 0;  // the blanks between columns: one less than columns
      for (size_t c = 0; c < n; ++c) {
        if (!kept[c]) continue;
        fixed += 1;
        if (columns[c].flexible) {
          mins += std::min(natural[c], columns[c].minWidth);
          wanted += natural[c];
        } else {
          fixed += natural[c];
        }
      }
      const int room = width - fixed;
      // shown still equals natural at this point, so leaving here prints the kept columns uncut.
      if (wanted <= room) break;
      if (mins <= room) {
        // The largest cap that fits; a column's cap grows with its weight.
        auto widthAt = [&](size_t c, int cap) {
          // Weight 10 gets the cap itself, weight 15 at cap 10 gets 15. The result is held between
          // the column's minimum and its natural width.
          const int w = cap * columns[c].weight / 10;
          return std::min(natural[c], std::max(std::min(natural[c], columns[c].minWidth), w));
        };
        // Cap 0 stands for the minimum widths, known to fit because mins <= room. The sum does not
        // shrink as the cap grows, so the first one that is too wide ends the search.
        int cap = 0;
        for (int tryCap = 1; tryCap <= 1000; ++tryCap) {
          int sum = 0;
          for (size_t c = 0; c < n; ++c)
            if (kept[c] && columns[c].flexible) sum += widthAt(c, tryCap);
          if (sum > room) break;
          cap = tryCap;
        }
        int used = 0;
        for (size_t c = 0; c < n; ++c)
          if (kept[c] && columns[c].flexible) used += shown[c] = widthAt(c, cap);
        // What the cap leaves over goes to the columns still cut, heaviest first.
        std::vector<size_t> order;
        for (size_t c = 0; c < n; ++c)
          if (kept[c] && columns[c].flexible) order.push_back(c);
        // Stable, so columns of equal weight keep their table order. Two such columns 30 wide in a
        // room of 21 get cap 10 each, and the one character left goes to the left one.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return columns[a].weight > columns[b].weight; });
        auto giveOut = [&] {
          for (size_t c : order) {
            const int more = std::min(natural[c] - shown[c], room - used);
            shown[c] += more;
            used += more;
          }
        };
        giveOut();
        // A column whose cut cells show their shorter forms may need less
        // than it was given: the rest goes to the others.
        for (size_t c : order) {
          // A column given 12 characters under a 7-letter title, whose cut cells all show 3-letter
          // codes, needs 7 and hands back 5. Lowering natural as well keeps the second giveOut
          // from widening it again.
          int need = Length(columns[c].title);
          for (const TableRow& row : rows) need = std::max(need, Length(Shown(row[c], shown[c])));
          if (need < shown[c]) {
            used -= shown[c] - need;
            shown[c] = need;
            natural[c] = need;
          }
        }
        giveOut();
        break;
      }
      // Not even the narrowest widths fit: the next column that may go goes.
      size_t drop = n;
      // Lowest positive dropOrder wins; on a tie the leftmost column goes, as the comparison is
      // strict.
      for (size_t c = 0; c < n; ++c)
        if (kept[c] && columns[c].flexible && columns[c].dropOrder > 0 &&
            (drop == n || columns[c].dropOrder < columns[drop].dropOrder))
          drop = c;
      if (drop == n) {
        // Nothing left to drop: the flexible columns take what room there is.
        for (size_t c = 0; c < n; ++c)
          if (kept[c] && columns[c].flexible) shown[c] = std::max(1, std::min(natural[c], room / std::max(1, static_cast<int>(n))));
        break;
      }
      // The next pass adds up the widths again without this column and its blank. Each pass that
      // comes here removes one column, so the loop ends.
      kept[drop] = false;
    }
  }
  auto line = [&](const TableRow& row) {
    std::string out;
    bool first = true;
    for (size_t c = 0; c < n; ++c) {
      if (!kept[c]) continue;
      if (!first) out += ' ';
      first = false;
      out += Fit(row[c], shown[c], columns[c].right);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  std::vector<std::string> lines;
  TableRow header;
  // Titles have no shorter form, so one that is too wide is cut with the ellipsis.
  for (const TableColumn& c : columns) header.push_back(TableCell{c.title, ""});
  lines.push_back(line(header));
  for (const TableRow& row : rows) lines.push_back(line(row));
  return lines;
}

}  // namespace zw::tool
