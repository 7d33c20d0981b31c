// What became of each line of an input list. The list parsers tell a LineSink
// the fate of every piece they read; LineTally counts the fates, so that the
// counts add up to the lines read, and keeps the lines that gave no record
// for the line report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

enum class LineFate : uint8_t {
  kRecord,              // gave a record (two when it runs past midnight)
  kUnplaced,            // gave a record, but its site could not be placed (missing-locations report)
  kRepeat,              // every record it gave equals one taken before
  kInPool,              // the host's pool holds the station (pool filter on)
  kBlank,               // nothing but blanks
  kHeader,              // header or comment: text where the frequency stands
  kNoFrequency,         // the frequency columns are blank, other columns are not
  kFrequencyOutOfRange, // a frequency below the program's least or beyond the record's range
  kLongLineRest,        // a further piece of a line longer than the line buffer
};
constexpr size_t kLineFateCount = 9;

/// Whether lines of this fate are in the database.
constexpr bool GaveRecord(LineFate f) { return f == LineFate::kRecord || f == LineFate::kUnplaced; }

/// Short words for a fate, as the summary and the line report print them.
const char* LineFateText(LineFate f);

/// One piece as a parser saw it.
struct LineOutcome {
  int64_t number = 0;     // physical line, from 1; the pieces of a long line share it
  LineFate fate = LineFate::kRecord;
  std::string_view text;  // the piece as read, line end removed
  int records = 0;        // records it handed on to the table
  bool rest = false;      // a further piece of a long line
  bool repeatsLater = false;  // its records meet the repeat test only once the table is complete
  bool reported = false;      // written to the program's report file (Skedwise's missing locations)
};

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Note(const LineOutcome& line) = 0;
  /// After the last line of a list whose lines were noted repeatsLater:
  /// kept[i] tells whether the i-th record handed on reached the database.
  virtual void RecordsKept(const std::vector<bool>& kept) { (void)kept; }
  /// The lines noted so far are noted again, from the list's first line.
  virtual void Forget() = 0;
};

/// Counts the physical line of each piece: a piece that ends in a line feed,
/// or that is shorter than a full buffer (the file ended), ends its line.
class LineNumbering {
 public:
  /// Call once per piece, with the characters read and the text up to NUL.
  void Next(size_t charsRead, std::string_view text);
  int64_t number() const { return number_; }
  bool rest() const { return rest_; }

 private:
  int64_t number_ = 0;
  bool lineOpen_ = false;  // the last piece did not end its line
  bool rest_ = false;
};

/// The fate of a line that gave no frequency at all (the record builder
/// refused it), from its text: the first frequencyWidth characters hold the
/// frequency.
LineFate NoFrequencyFate(std::string_view text, size_t frequencyWidth, bool rest);

/// A line that gave no record, as the line report lists it.
struct NoRecordLine {
  int64_t number;
  LineFate fate;
  std::string text;
};

class LineTally : public LineSink {
 public:
  /// keepText: keep the text of every line that gave no record.
  explicit LineTally(bool keepText = false) : keepText_(keepText) {}

  void Note(const LineOutcome& line) override;

  /// kept[i] tells whether the i-th record handed on (over all lines noted,
  /// in order) reached the database. A line none of whose records did
  /// becomes a repeat. Called once, after the last line.
  void RecordsKept(const std::vector<bool>& kept) override;
  void Forget() override { *this = LineTally(keepText_); }

  int64_t Count(LineFate f) const { return counts_[static_cast<size_t>(f)]; }
  /// The lines written to the report file that are repeats: the report holds
  /// every line it is told of, the fates count such a line as a repeat.
  int64_t ReportedRepeats() const { return reportedRepeats_; }
  /// Every piece noted; the sum of all counts.
  int64_t Lines() const;
  /// The lines that gave no record, in the order read (texts only with keepText).
  std::vector<NoRecordLine> NoRecordLines() const;

 private:
  struct Given {
    int64_t order;
    int64_t number;
    LineFate fate;
    int records;
    bool reported;
    std::string text;
  };
  bool keepText_;
  int64_t order_ = 0;
  int64_t reportedRepeats_ = 0;
  std::array<int64_t, kLineFateCount> counts_{};
  std::vector<std::pair<int64_t, NoRecordLine>> noRecord_;  // with the order noted
  std::vector<Given> given_;  // lines whose records wait for the repeat test
};

}  // namespace zw
