#include "sked/schedule_parser.h"

#include <memory>
#include <string_view>

#include "convert/midnight_split.h"
#include "sked/day_numbering.h"
#include "sked/list_forms.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

constexpr size_t kFrequencyWidth = 5;  // positions 0-4

bool OpenList(Env& env, const std::string& path, LineReader& list, std::string* err) {
  return OpenScheduleList(env, path, list, err);
}

// The schedule list's lines: the records of a line, and whether its site
// could not be placed (the missing-locations report).
class ScheduleDecoder : public LineDecoder {
 public:
  ScheduleDecoder(const SeasonCodes& season, const ScheduleLookups& lookups,
                  std::unique_ptr<ScheduleLookups> own = nullptr)
      : season_(season), lookups_(lookups), own_(std::move(own)) {}

  std::unique_ptr<LineDecoder> ForWorker() const override {
    std::unique_ptr<ScheduleLookups> fork = lookups_.ForWorker();
    if (fork == nullptr) return nullptr;
    const ScheduleLookups& forked = *fork;
    return std::make_unique<ScheduleDecoder>(season_, forked, std::move(fork));
  }

  void Decode(std::string_view text, bool rest, DecodedLine& out) const override {
    out.records = 0;
    out.report = false;
    FrqRecord& r = out.record[0];
    r = FrqRecord();
    out.data = BuildScheduleRecord(text, season_, lookups_, r);
    if (!out.data) {
      out.fate = NoFrequencyFate(text, kFrequencyWidth, rest);
      return;
    }
    // A line without a position of its own is placed from the city list,
    // once for the line: across midnight both parts take that place, and
    // the line is reported once when it has none.
    if (lookups_.HasCities() && r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0) {
      lookups_.ApplyCity(r);
      out.report = r.longitudeMin.get() == 0 && r.latitudeMin.get() == 0;
    }
    out.records = SplitAtMidnight(out.record);
    out.fate = out.report ? LineFate::kUnplaced : LineFate::kRecord;
  }

 private:
  const SeasonCodes season_;
  const ScheduleLookups& lookups_;
  std::unique_ptr<ScheduleLookups> own_;  // the forked look-ups of a worker's decoder
};

}  // namespace

const ListEntry kScheduleList = {
    .program = &kSkedwiseTraits,
    .listFile = kScheduleListFile,
    .openList = OpenList,
    .reportFile = kMissingLocationsFile,
};

ListCounts ConvertScheduleList(SkedContext& ctx, const ScheduleLookups& lookups) {
  const ScheduleDecoder decoder(ctx.season, lookups);
  const std::unique_ptr<LineDecoder> mondayFirst =
      ctx.dayOne == DayOne::kMonday ? MondayFirstDecoder(decoder) : nullptr;
  const LineDecoder& lines = mondayFirst ? *mondayFirst : static_cast<const LineDecoder&>(decoder);
  return ConvertList(kScheduleList, lines, ctx);
}

}  // namespace zw
