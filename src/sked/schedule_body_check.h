// The check of a downloaded schedule list before it replaces the list file:
// it must hold at least one line that the list parser takes for a station,
// by the parser's own line rules (for a list in a row form, the lines of
// its rows), and a fixed-column body one in the layout the parser reads.
// Otherwise the verdict says what came (an empty body, an HTML page, binary
// data, text without stations, stations in no layout that is read).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "download/list_downloader.h"
#include "sked/list_forms.h"
#include "sked/season_code.h"

namespace zw {

class ScheduleBodyCheck : public BodyCheck {
 public:
  explicit ScheduleBodyCheck(const SeasonCodes& season) : season_(season) {}
  void Take(const char* data, size_t n) override;
  std::string Verdict() override;
  std::string CutShort() override;

 private:
  // Looks for a station line in the lines complete so far (all of the body
  // when whole), and drops the lines it has looked at.
  void Scan(bool whole);

  SeasonCodes season_;
  std::string head_;   // the first bytes, for the verdict
  std::string formHead_;  // the first bytes, as many as tell the list's form
  std::string body_;   // the lines not yet scanned, until a station line is found
  /// The body's last bytes (at least kTailBytes of them, when it has as many).
  static constexpr size_t kTailBytes = 4096;
  std::string tail_;
  uint64_t size_ = 0;
  size_t nextScan_ = 4096;
  bool found_ = false;
  FixedColumnLayoutCheck layout_;  // the station lines of a fixed-column body
  std::string formError_;  // a list in a row form that is not whole in it
};

/// What a body that holds no station line is, in words.
std::string DescribeNotAList(const std::string& head, uint64_t size);

}  // namespace zw
