#include "shell/program_steps.h"

namespace zw {

void TowerwiseConvertStep(RunState& run, RunView& view, RunResult& result) {
  (void)run;
  (void)view;
  (void)result;
}

}  // namespace zw
