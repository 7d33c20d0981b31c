// The registry of converters (converters.def): every converter's entry, in
// the order of its lines. The shell and frqdb iterate it and name no program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "app/program.h"
#include "run/converter.h"

namespace zw {

/// Every converter, in the registry's order.
std::span<const Converter* const> AllConverters();

/// The converter whose program is named name ("skedwise"), or nullptr.
const Converter* FindConverter(const std::string& name);

/// The converter whose entry is traits (one of the registry's).
const Converter& ConverterOf(const ProgramTraits& traits);

/// The converter whose database file name (the last part of its
/// dbFilePattern, in any case) ends path after a separator or alone, or
/// nullptr.
const Converter* ConverterOfDatabase(const std::string& path);

/// The entry of the converter whose source tag this is, or nullptr.
const ProgramTraits* ProgramOfTag(uint32_t sourceTag);

/// The power scale (counts per kW) of the converter whose tag this is
/// (Skedwise 10, Towerwise 100); 0 for any other tag.
int PowerCountsPerKw(uint32_t sourceTag);

/// The converters' database file names, in the registry's order, joined by
/// separator and the last two by last ("FrqData0C.bin, FrqData0D.bin" for
/// ", "; "FrqData0C.bin and FrqData0D.bin" for last " and ").
std::string DatabaseFileNames(const std::string& separator, const std::string& last);

}  // namespace zw
