#include "sked/list_forms.h"

#include <memory>

namespace zw {

namespace {

bool AnyContent(std::string_view) { return true; }

const ScheduleListForm* const kForms[] = {&kCommaSeparatedForm, &kJsonForm, &kFixedColumnForm};

}  // namespace

const ScheduleListForm kFixedColumnForm = {"fixed-column", AnyContent, nullptr};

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
  if (form != nullptr) *form = &found;
  if (found.toLines == nullptr) return true;
  // A row form is read whole and read back as the lines its rows mean.
  const FileInfo atStart = env.Stat(path);
  if (atStart.size > (uint64_t{kRowFormListMaxMiB} << 20)) {
    *err = path + " is a " + found.name + " list of " + std::to_string(atStart.size >> 20) +
           " MiB; a list in that form is read whole, and one larger than " + std::to_string(kRowFormListMaxMiB) +
           " MiB is not read";
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(env, path, &bytes, err)) return false;
  if (*err = ChangedWhileRead(path, atStart, env.Stat(path), bytes.size(), true); !err->empty()) return false;
  std::string lines;
  std::string why;
  if (!found.toLines(bytes, &lines, &why)) {
    *err = path + " is a " + found.name + " list, but " + why;
    return false;
  }
  const auto length = static_cast<long long>(lines.size());
  list.Start(std::make_unique<StringInput>(std::move(lines)), length);
  return true;
}

bool ListHeadWantsMore(std::string_view head) {
  return head.size() < kListFormHeadBytes ||
         (head.size() < kListFormLineBytes && head.find('\n') == std::string_view::npos);
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

}  // namespace zw
