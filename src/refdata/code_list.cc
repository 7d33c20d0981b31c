#include "refdata/code_list.h"

namespace zw {

CodeList::CodeList(int capacity) : entries(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

}  // namespace zw
