// Towerwise, the medium-wave list's converter: its entry, and its run, which
// converts the list in the input folder, leaving out the stations that the
// host's pool holds while the filter is on.
#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "mwlist/frq_pool.h"
#include "run/converter.h"
#include "run/run_state.h"

namespace zw {

extern const ProgramTraits kTowerwiseTraits;
extern const Converter kTowerwise;

/// The medium-wave list's site (which the database's header names) and the
/// list's address.
inline constexpr WebAddress kMwListSiteAddress{"MwListSite", "https://www.mwlist.org"};
inline constexpr WebAddress kMwListAddress{"MwList", "https://www.mwlist.org/get_zandor_userlist.php"};

class TowerwiseRun : public ConverterRun {
 public:
  /// --no-pool-filter.
  void AddOptions(RunRequest& request, std::vector<CommandLineOption>& options) override;
  /// The only-new check box: the pool filter.
  bool* DialogCheckBox() override;
  /// Pool (when the filter is on), reference data and the MW list parser.
  bool Convert(Env& env, RunState& run, const RunRequest& request, RunView& view, RunResult& result,
               DatabaseWriter& database) override;

  bool poolFilterOn = true;  // false: --no-pool-filter, or the check box cleared
  FrqPool pool;              // the host's pool, loaded when poolFilterOn
};

/// The Towerwise run of run (whose converter is kTowerwise).
TowerwiseRun& TowerwiseRunOf(RunState& run);

}  // namespace zw
