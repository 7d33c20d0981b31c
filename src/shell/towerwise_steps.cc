/*
 * One step of a run: loads the frequency pool if the filter is on, converts the list, then leaves
 * the list path and two counts in result.
 */
#include "common/path.h"
#include "mwlist/frq_pool.h"
#include "mwlist/mw_parser.h"
#include "shell/program_steps.h"

namespace zw {

void TowerwiseConvertStep(RunState& run, RunView& view, RunResult& result) {
  if (run.poolFilterOn) {
    view.SetStatusLine("Init the Zandor's Frequency Pool Reference");
    // Must come before ConvertMwList, which gets this same pool through ctx; with the filter off
    // the pool goes in as it stands.
    LoadFrqPool(run.installDir, run.pool, view);
  }
  // The list is not fetched: it must already lie in the input folder.
  view.SetStatusLine("please wait 5 Min. for Download MWList Source File");
  view.SetStatusLine("download ready: convert InputList\\MWList.txt --> Data\\FrqData0D.bin");

  MwContext ctx{run.installDir, run.workDir, run.ref, run.pool, run.poolFilterOn,
                run.parsedRecords, view, &result.lines};
  const MwCounts c = ConvertMwList(ctx);
  result.listPath = MakePath(run.workDir, "\\InputList\\MWList.txt");
  result.counts.push_back({"records merged with pool presets", c.mergedWithPool});
  result.counts.push_back({"records named after a nearby city", c.namedAfterCity});
}

}  // namespace zw
