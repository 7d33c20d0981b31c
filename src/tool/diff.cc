// frqdb diff OLD NEW: records added, removed and changed between two files.
// Records are matched by frequency, schedule and station name (the n-th of
// equal keys in OLD with the n-th in NEW); the stamps of a run (recordId,
// createdTime and the dated header note) are not compared, so two runs over
// the same list are the same.
#include <map>
#include <tuple>

#include "common/strings.h"
#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/field_list.h"
#include "tool/quoting.h"

namespace zw::tool {

namespace {

using Key = std::tuple<uint32_t, uint32_t, std::string>;

Key KeyOf(const FrqRecord& r) {
  return {r.frequencyHz.get(), r.schedule.get(), std::string(FieldView(r.stationName))};
}

bool IsRunStamp(const std::string& name) { return name == "recordId" || name == "createdTime"; }

std::string Shown(const Field& f) { return f.kind == Field::kText ? TextQuote(f.value) : f.value; }

std::string Describe(const FrqRecord& r) {
  return KhzText(r.frequencyHz.get()) + " kHz " + MinuteText(r.startMinute()) + "-" +
         MinuteText(r.endMinute()) + " " + DaysText(r) + " " +
         TextQuote(FieldView(r.stationName));
}

// "name old -> new" for every field that differs, stamps left out.
std::string Changes(const FieldList& a, const FieldList& b) {
  std::string out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (IsRunStamp(a[i].name) || a[i].value == b[i].value) continue;
    out += (out.empty() ? "" : "; ") + a[i].name + " " + Shown(a[i]) + " -> " + Shown(b[i]);
  }
  return out;
}

}  // namespace

int RunDiff(const Args& args, ToolIo& io) {
  if (args.size() != 2) {
    io.err << "frqdb diff: usage: frqdb diff OLD NEW\n";
    return kExitTrouble;
  }
  DbFile from, to;
  std::string err;
  if (LoadDatabase(io.env, args[0], &from, &err) != DbProblem::kNone ||
      LoadDatabase(io.env, args[1], &to, &err) != DbProblem::kNone) {
    io.err << "frqdb: " << err << '\n';
    return kExitTrouble;
  }

  bool headerDiffers = false;
  {
    FieldList a = HeaderRecordFields(from.header), b = HeaderRecordFields(to.header);
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].name != "sourceTag" && a[i].name != "headerTitle" && a[i].name != "databaseNumber")
        continue;
      if (a[i].value == b[i].value) continue;
      io.out << "header: " << a[i].name << ' ' << Shown(a[i]) << " -> " << Shown(b[i]) << '\n';
      headerDiffers = true;
    }
  }

  // The records of NEW by key, each list in file order; taken as matched.
  std::map<Key, std::vector<size_t>> unmatched;
  for (size_t i = to.records.size(); i-- > 0;) unmatched[KeyOf(to.records[i])].push_back(i);
  std::vector<bool> matched(to.records.size(), false);

  int removed = 0, changed = 0, same = 0, added = 0;
  for (const FrqRecord& r : from.records) {
    auto it = unmatched.find(KeyOf(r));
    if (it == unmatched.end() || it->second.empty()) {
      io.out << "- " << Describe(r) << '\n';
      ++removed;
      continue;
    }
    const size_t j = it->second.back();  // lists are reversed: back is the first
    it->second.pop_back();
    matched[j] = true;
    std::string c = Changes(DataRecordFields(r, from.header.sourceTag.get()),
                            DataRecordFields(to.records[j], to.header.sourceTag.get()));
    if (c.empty()) {
      ++same;
    } else {
      io.out << "~ " << Describe(r) << ": " << c << '\n';
      ++changed;
    }
  }
  for (size_t j = 0; j < to.records.size(); ++j) {
    if (matched[j]) continue;
    io.out << "+ " << Describe(to.records[j]) << '\n';
    ++added;
  }
  io.out << added << " added, " << removed << " removed, " << changed << " changed, " << same
         << " the same\n";
  return (added || removed || changed || headerDiffers) ? kExitDiffer : kExitOk;
}

}  // namespace zw::tool
