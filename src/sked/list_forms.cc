/*
 * Tells which form a list is in and opens it as fixed-column lines, whatever the form.
 * OpenScheduleList reads enough of the start for FindScheduleListForm to choose; a fixed-column
 * list is then checked for its layout and read from the file, while another form is converted
 * whole in memory and read from there. The table's order decides between forms, and a null toLines
 * marks the one that needs no conversion.
 */
#include "sked/list_forms.h"

#include <memory>

#include "sked/schedule_line.h"

namespace zw {

namespace {

// Accepts everything, so a form placed after it in the table would never be tried.
bool AnyContent(std::string_view) { return true; }

#define ZW_LIST_FORM_ADDRESS(form) &form,
const ScheduleListForm* const kForms[] = {ZW_SCHEDULE_LIST_FORMS(ZW_LIST_FORM_ADDRESS)};
#undef ZW_LIST_FORM_ADDRESS

// Reads the list's pieces until one is a station line in the fixed-column
// layout (the first few lines of a list in it); false with *err when the
// list cannot be read or has station lines in no form's layout.
bool InFixedColumnLayout(Env& env, const std::string& path, std::string* err) {
  // A reader of its own, so that the caller's reader stays at the start of the list.
  LineReader reader;
  if (!reader.Open(env, path)) {
    *err = reader.error();
    return false;
  }
  FixedColumnLayoutCheck check;
  char buf[kLineBufferSize];
  while (!check.InLayout() && reader.ReadLine(buf)) {
    std::string_view text(buf);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    check.Line(text);
  }
  // ReadLine also ends the loop on a read error; without this check such a list could pass as one
  // without station lines.
  if (reader.failed()) {
    *err = reader.error();
    return false;
  }
  // A list with no station line at all passes too, as nothing in it contradicts the layout.
  if (!check.OtherLayout()) return true;
  *err = path + " " + NoLayoutReason(check.stationLines());
  return false;
}

}  // namespace

const ScheduleListForm kFixedColumnForm = {"fixed-column", "the time HHMM-HHMM of its station lines at columns 36-44",
                                           AnyContent, nullptr};

// Once one line has fitted, later lines change nothing. The count is therefore complete just when
// none fitted, which is when the refusal message needs it.
void FixedColumnLayoutCheck::Line(std::string_view text) {
  if (inLayout_ || !IsScheduleStationLine(text)) return;
  ++stationLines_;
  inLayout_ = HoldsScheduleTimeField(text);
}

std::string NoLayoutReason(long long stationLines) {
  std::string why = "is in no layout Skedwise reads: " +
                    std::string(stationLines == 1 ? "its station line (a frequency at columns 0-4) holds no"
                                                  : "none of its " + std::to_string(stationLines) +
                                                        " station lines (a frequency at columns 0-4) holds a") +
                    " time HHMM-HHMM at columns 36-44, and no header line names its columns. "
                    "Skedwise reads schedule lists in these layouts: " +
                    kFixedColumnForm.name + " (" + kFixedColumnForm.looks + ")";
  for (const ScheduleListForm* form : ScheduleListForms())
    if (form != &kFixedColumnForm) why += std::string("; ") + form->name + " (" + form->looks + ")";
  return why;
}

std::span<const ScheduleListForm* const> ScheduleListForms() { return kForms; }

const ScheduleListForm& FindScheduleListForm(std::string_view head) {
  for (const ScheduleListForm* form : ScheduleListForms())
    if (form->recognise(head)) return *form;
  return kFixedColumnForm;
}

bool OpenScheduleList(Env& env, const std::string& path, LineReader& list, std::string* err,
                      const ScheduleListForm** form) {
  if (!list.Open(env, path)) {
    *err = list.error();
    return false;
  }
  std::string head;
  if (auto in = env.OpenInput(path, err)) {
    // A read may bring less than asked, so only a read of 0 bytes means the end. A list of 100
    // bytes takes one read for them and another that brings 0, and head is cut back to 100.
    for (bool more = true; more && ListHeadWantsMore(head);) {
      const size_t had = head.size();
      head.resize(had + kListFormHeadBytes);
      const long long n = ReadUpTo(*in, head.data() + had, kListFormHeadBytes, err);
      if (n < 0) return false;
      head.resize(had + static_cast<size_t>(n));
      more = n > 0;
    }
  } else {
    return false;
  }
  const ScheduleListForm& found = FindScheduleListForm(head);
  // Set before the checks below, so the caller learns the form even of a list that they refuse.
  if (form != nullptr) *form = &found;
  if (found.toLines == nullptr) return InFixedColumnLayout(env, path, err);
  // A row form is read whole and read back as the lines its rows mean.
  const FileInfo atStart = env.Stat(path);
  // Tested before the list is loaded. The message rounds down to whole MiB, so a list a few bytes
  // over the limit is reported as 1024 MiB.
  if (atStart.size > (uint64_t{kRowFormListMaxMiB} << 20)) {
    *err = path + " is a " + found.name + " list of " + std::to_string(atStart.size >> 20) +
           " MiB; a list in that form is read whole, and one larger than " + std::to_string(kRowFormListMaxMiB) +
           " MiB is not read";
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(env, path, &bytes, err)) return false;
  // The file's state from before the read is compared with its state now; any text returned
  // refuses the list, and an empty one leaves *err clear.
  if (*err = ChangedWhileRead(path, atStart, env.Stat(path), bytes.size(), true); !err->empty()) return false;
  std::string lines;
  std::string why;
  if (!found.toLines(bytes, &lines, &why)) {
    *err = path + " is a " + found.name + " list, but " + why;
    return false;
  }
  // Taken before the move in the next statement, after which the size of lines can no longer be
  // relied on.
  const auto length = static_cast<long long>(lines.size());
  // Replaces the file opened at the top as the source of the caller's reader.
  list.Start(std::make_unique<StringInput>(std::move(lines)), length);
  return true;
}

// 4096 bytes with a line feed among them are enough; without one, reading goes on until a line
// feed comes or 1048576 bytes are held.
bool ListHeadWantsMore(std::string_view head) {
  return head.size() < kListFormHeadBytes ||
         (head.size() < kListFormLineBytes && head.find('\n') == std::string_view::npos);
}

// A lone carriage return counts as a line end too, and an empty tail counts as cut short.
const char* ListCutShort(const ScheduleListForm& form, std::string_view tail) {
  if (form.cutShort != nullptr) return form.cutShort(tail);
  const bool lineEnd = !tail.empty() && (tail.back() == '\n' || tail.back() == '\r');
  return lineEnd ? nullptr : "the last line has no line end";
}

// The result still points into the caller's bytes, which must outlive it. Input shorter than three
// bytes comes back unchanged.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

}  // namespace zw
