// Sorting of 64-bit keys, such as (position, rank) or (frequency, rank)
// packed into one number, in ascending order: the same result as std::sort,
// found by a radix sort for the long vectors that the indexes of large grid
// cells hold.
#pragma once

#include <cstdint>
#include <vector>

namespace zw {

/// Sorts keys ascending. Keys whose low 32 bits already rise along the vector
/// (a rank in input order) are sorted by their high 32 bits alone.
void SortKeys(std::vector<uint64_t>& keys);

}  // namespace zw
