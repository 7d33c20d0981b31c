#include "shell/program_steps.h"

namespace zw {

bool SkedwiseDownloadStep(RunState& run, const RunRequest& request, RunView& view, RunResult& result) {
  (void)run;
  (void)view;
  if (!request.download) return true;
  result.error = "the download is not built yet; use --no-download with a list in the input folder";
  return false;
}

void SkedwiseConvertStep(RunState& run, RunView& view, RunResult& result) {
  (void)run;
  (void)view;
  (void)result;
}

}  // namespace zw
