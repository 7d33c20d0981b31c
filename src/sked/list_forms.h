// The forms the schedule list comes in. Each form says how it recognises its
// content and turns the list's bytes into the fixed-column lines that the
// list parser converts; the form is chosen from the content once the list is
// there (downloaded or in place). A new form is one reader file and one line
// in the table of forms (ZW_SCHEDULE_LIST_FORMS below).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/text_lines.h"
#include "os/env.h"

namespace zw {

struct ScheduleListForm {
  const char* name;  // in words, for messages: "comma-separated"
  const char* looks;  // what tells it, for the message that names the forms
  /// True when the first bytes of a list (up to kListFormHeadBytes) are this
  /// form's.
  bool (*recognise)(std::string_view head);
  /// Appends to *lines the fixed-column line of each row, in row order, each
  /// ending in a line feed; false with *err when the list is not whole in
  /// this form. Null for the fixed-column form, whose lines are read as they
  /// stand.
  bool (*toLines)(std::string_view bytes, std::string* lines, std::string* err);
  /// For a body sent without a length, whose end the connection's end
  /// makes: what a body ending in tail (its last bytes) lacks to be whole in
  /// this form ("the JSON list is not closed"), null when it is whole. Null
  /// for the forms whose last line ends in a line end.
  const char* (*cutShort)(std::string_view tail) = nullptr;
};

/// What a body ending in tail lacks to be whole in form (see cutShort);
/// null when it is whole.
const char* ListCutShort(const ScheduleListForm& form, std::string_view tail);

/// How much of a list's start the forms look at: its first
/// kListFormHeadBytes, and further to the end of its first line, up to
/// kListFormLineBytes (a first line that names many columns is seen whole).
constexpr size_t kListFormHeadBytes = 4096;
constexpr size_t kListFormLineBytes = size_t{1} << 20;
/// Whether head (the start of a list, of the given size so far) is too
/// short to tell the list's form.
bool ListHeadWantsMore(std::string_view head);

/// A list in a row form is read whole; a larger one is refused.
constexpr int kRowFormListMaxMiB = 1024;

/// The table of forms, one line each, in the order they are tried: the
/// fixed-column form last, as it takes whatever no other form recognises.
/// Each form's entry lies in the form's own file; this one line both
/// declares it and puts it in ScheduleListForms().
#define ZW_SCHEDULE_LIST_FORMS(FORM) \
  FORM(kTitledColumnForm)            \
  FORM(kCommaSeparatedForm)          \
  FORM(kJsonForm)                    \
  FORM(kFixedColumnForm)

#define ZW_DECLARE_LIST_FORM(form) extern const ScheduleListForm form;
ZW_SCHEDULE_LIST_FORMS(ZW_DECLARE_LIST_FORM)
#undef ZW_DECLARE_LIST_FORM

/// Every form of the table, in its order.
std::span<const ScheduleListForm* const> ScheduleListForms();

/// The form of a list that starts with head.
const ScheduleListForm& FindScheduleListForm(std::string_view head);

/// Follows the lines of a list in the fixed-column form as the parser reads
/// them, to tell a list in that layout from one in a layout no form reads:
/// station lines, none of which holds its time field where the layout has it.
class FixedColumnLayoutCheck {
 public:
  /// One piece, line feed removed.
  void Line(std::string_view text);
  /// A station line with its time field has come: the list is in the layout.
  bool InLayout() const { return inLayout_; }
  /// Station lines have come, none in the layout.
  bool OtherLayout() const { return !inLayout_ && stationLines_ > 0; }
  long long stationLines() const { return stationLines_; }

 private:
  bool inLayout_ = false;
  long long stationLines_ = 0;
};

/// Why a list with station lines in no layout is refused: what it lacks, and
/// the layouts that are read (from the table of forms).
std::string NoLayoutReason(long long stationLines);

/// Opens the list at path for reading line by line: as it stands in the
/// fixed-column form, or as the fixed-column lines of its rows in another.
/// False with *err (the path and the reason) when it cannot be opened, is
/// not whole in its form, or has station lines in no form's layout. *form (when given) names the form found.
bool OpenScheduleList(Env& env, const std::string& path, LineReader& list, std::string* err,
                      const ScheduleListForm** form = nullptr);

/// The byte-order mark of UTF-8, skipped at the start of a row form.
std::string_view WithoutByteOrderMark(std::string_view bytes);

}  // namespace zw
