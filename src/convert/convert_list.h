// One driver for the conversion of any program's list: it opens the list,
// reads it in batches spread over the worker threads, has the program's line
// decoder turn each piece into its fate and its records, hands the records to
// the table builder in list order, tells the LineSink what became of every
// line, moves the progress from 100 to 200, writes the report file the
// decoder asks lines into, refuses a list of lines that end in CR alone, and
// warns of lines ending in CR alone in a list that has line feeds.
// What differs between the programs is in their ListEntry and LineDecoder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/line_fate.h"
#include "app/program.h"
#include "app/run_view.h"
#include "common/text_lines.h"
#include "frqdb/frq_record.h"
#include "frqdb/frq_table.h"
#include "os/env.h"
#include "threads/ordered_work.h"

namespace zw {

class DatabaseWriter;

/// The most counters of its own a decoder keeps (DecodedLine::marks).
constexpr int kLineMarks = 4;

/// What a decoder made of one piece of the list.
struct DecodedLine {
  bool data = false;            // a line of the list's data (a station line), whatever it gave
  LineFate fate = LineFate::kRecord;  // kRecord or kUnplaced for a line that gave records
  int records = 0;              // records[0..records-1] go to the table, in this order
  FrqRecord record[2];
  bool report = false;          // the line goes into the entry's report file
  uint8_t marks = 0;            // bit m (below kLineMarks): counted in ListCounts::marked[m]
};

/// A program's line decoder with its look-ups. Decode runs on the worker
/// threads, each with a decoder of its own.
class LineDecoder {
 public:
  virtual ~LineDecoder() = default;
  /// A decoder for another thread, to use while this one is in use; nullptr
  /// when there can be none (the list is then decoded on one thread).
  virtual std::unique_ptr<LineDecoder> ForWorker() const = 0;
  /// Decodes one piece (line feed removed; rest: a further piece of a long
  /// line) into out, which holds what the previous piece gave.
  virtual void Decode(std::string_view text, bool rest, DecodedLine& out) const = 0;
};

/// Where a program's list lies and how it is opened.
struct ListEntry {
  const ProgramTraits* program;
  const char* listFile;  // under WorkDir: "\\InputList\\MWList.txt"
  /// Opens the list at path for reading line by line; false with *err (the
  /// path and the reason).
  bool (*openList)(Env& env, const std::string& path, LineReader& list, std::string* err);
  /// Under WorkDir: the file of the lines the decoder reports, as read,
  /// replaced on every conversion of a list that can be read; nullptr: none.
  const char* reportFile;
};

/// Opens the list as it stands (ListEntry::openList of a plain list).
bool OpenPlainList(Env& env, const std::string& path, LineReader& list, std::string* err);

/// Everything a conversion reads and fills. A program whose conversion reads
/// more extends it (SkedContext, MwContext).
struct ConvertContext {
  Env& env;
  std::string installDir;  // the host's installation: its reference data
  std::string workDir;     // installDir\Data\Skedwise
  /// Emptied, then filled. With writeAhead, the records written ahead may
  /// be let go of while the list is read: afterwards the table is read
  /// only by the writer's Finish.
  FrqTable& table;
  RunView& view;        // progress 100..200 while the list is read
  /// Files that could not be read or written and were done without (a
  /// program's reference file, the report), and lines that end in CR alone,
  /// each said in words.
  std::vector<std::string> warnings = {};
  LineSink* lines = nullptr;  // told the fate of every line, when given
  int workers;  // threads beside this one that decode the lines (0: this one alone)
  /// The run's threads: the workers and the table builder's thread come
  /// from here.
  ThreadStarter& threads;
  /// Where a program that writes ahead writes the records that are final.
  DatabaseWriter* writeAhead = nullptr;
  /// When given, the report of a list read whole is handed out here,
  /// written but not yet in place, for the run to commit once the database
  /// is written; otherwise the conversion commits it.
  std::unique_ptr<OutputFile>* reportPending = nullptr;
  /// Work of the run's that needs nothing of the conversion, done by the
  /// converter beside the loading of its reference data (on a thread of
  /// its own when one can be started), when given.
  std::function<void()> besideLoading = {};
};

/// What a conversion saw.
struct ListCounts {
  // 64-bit: they grow with the list, which may pass 2 GiB.
  long long linesRead = 0;       // every piece read, data or not
  long long dataLines = 0;       // pieces the decoder took for data
  long long recordsHandedIn = 0; // records handed to the table
  long long recordsTaken = 0;    // of those, the ones the table took (when known at once)
  long long reportLines = 0;     // lines written to the report
  long long marked[kLineMarks] = {};  // lines with each of the decoder's marks
  long long markedRecords[kLineMarks] = {};  // records handed to the table by those lines
  std::string readError;         // set when the list could not be opened or read to its end
  bool reportCreated = false;    // the report was written (or handed out, see reportPending)
};

/// Empties the table and the report, then converts every piece of the
/// entry's list with decoder. A list that cannot be read leaves the table
/// empty and the previous report as it was, and says so in readError.
ListCounts ConvertList(const ListEntry& entry, const LineDecoder& decoder, ConvertContext& ctx);

}  // namespace zw
