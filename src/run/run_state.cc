/*
 * Words the errors for an unusable list and for an exception during conversion, both assuring the
 * user that the old database is kept.
 */
#include "run/run_state.h"

namespace zw {

std::string ConversionFailure(const std::string& what) {
  return "the conversion failed: " + what + "; the old database is kept";
}

std::string ListFailure(const std::string& listPath, const std::string& readError) {
  if (!readError.empty()) return readError + "; nothing was converted, the old database is kept";
  return listPath + " holds no station lines; the old database is kept";
}

}  // namespace zw
