#include <functional>
#include <string>

#include "common/path.h"
#include "mwlist/frq_pool.h"
#include "mwlist/mw_parser.h"
#include "mwlist/towerwise.h"

namespace zw {

void TowerwiseRun::AddOptions(RunRequest&, std::vector<CommandLineOption>& options) {
  options.push_back({"no-pool-filter", 0, nullptr, "keep the stations that the host's pool holds",
                     [this](const std::string&, std::string*) {
                       poolFilterOn = false;
                       return true;
                     }});
}

bool* TowerwiseRun::DialogCheckBox() { return &poolFilterOn; }

bool TowerwiseRun::Convert(Env& env, RunState& run, const RunRequest&, RunView& view, RunResult& result,
                           DatabaseWriter&) {
  // Sorted into the database table while the lines are read.
  MwContext ctx{{env, run.installDir, run.workDir, run.frqTable, view, {}, &result.lines, run.threads - 1,
                 *run.threadStarter},
                run.ref, pool, poolFilterOn};
  ctx.besideLoading = run.besideLoading;
  // The pool is loaded while the reference data is (see RunMwConversion).
  const MwCounts c = RunMwConversion(ctx, [&](int threads) {
    if (poolFilterOn) {
      view.SetStatusLine("Init the Zandor's Frequency Pool Reference");
      PoolLoad loaded = LoadFrqPool(env, run.installDir, pool, view, threads, *run.threadStarter);
      result.warnings.insert(result.warnings.end(), loaded.errors.begin(), loaded.errors.end());
      if (loaded.filesRead == 0 && loaded.errors.empty())
        result.warnings.push_back("no pool file found (" + MakePath(run.installDir, "\\Data\\FrqData00.dat") +
                                  " .. FrqData09.dat); no station is dropped as in the pool");
    }
    // The list is not fetched: it must already lie in the input folder.
    view.SetStatusLine("please wait 5 Min. for Download MWList Source File");
    view.SetStatusLine("download ready: convert InputList\\MWList.txt --> Data\\FrqData0D.bin");
  });
  result.warnings.insert(result.warnings.end(), ctx.warnings.begin(), ctx.warnings.end());
  result.listPath = MakePath(run.workDir, kMwList.listFile);
  // Counted before the pool filter: a list whose stations the pool all
  // holds is a good list.
  if (!c.readError.empty() || c.dataLines == 0) {
    result.error = ListFailure(result.listPath, c.readError);
    view.SetStatusLine(result.error);
    return false;
  }
  result.counts.push_back({"records merged with pool presets", c.mergedWithPool()});
  result.counts.push_back({"records named after a nearby city", c.namedAfterCity()});
  return true;
}

TowerwiseRun& TowerwiseRunOf(RunState& run) { return static_cast<TowerwiseRun&>(*run.own); }

}  // namespace zw
