# cmake -DFROM=DIR -DTO=DIR -DSTAMP=FILE -P zoneinfo.cmake
#
# Copies the zones that frqdb.exe reads with --tz from a compiled tz database
# (FROM, such as Debian's /usr/share/zoneinfo) into TO, the "zoneinfo" folder
# that the Windows packages carry beside frqdb.exe: the zoneinfo files of the
# regions and UTC, each a file of its own (Windows has no symbolic links, so
# a link such as Europe/Kiev -> Kyiv becomes a copy). Left out: posix/ and
# right/ (the same zones again, and with leap seconds), the older top-level
# names (US/, Japan, GB...) and the tables (zone.tab, tzdata.zi...), which
# frqdb does not read. Only files that are zoneinfo files (TZif) are taken.
cmake_minimum_required(VERSION 3.21)  # file(COPY_FILE)

foreach(var FROM TO STAMP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "zoneinfo.cmake: -D${var}= is missing")
  endif()
endforeach()

set(regions Africa America Antarctica Arctic Asia Atlantic Australia Europe Indian Pacific Etc)
set(zones UTC)
foreach(region IN LISTS regions)
  file(GLOB_RECURSE in_region LIST_DIRECTORIES false RELATIVE ${FROM} ${FROM}/${region}/*)
  list(APPEND zones ${in_region})
endforeach()

file(REMOVE_RECURSE ${TO})
set(copied 0)
foreach(zone IN LISTS zones)
  if(NOT EXISTS ${FROM}/${zone})  # a link to nothing
    continue()
  endif()
  file(READ ${FROM}/${zone} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "545a6966")  # "TZif"
    continue()
  endif()
  # COPY_FILE copies what a link points to, as a file of its own.
  get_filename_component(dir ${TO}/${zone} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${FROM}/${zone} ${TO}/${zone})
  math(EXPR copied "${copied} + 1")
endforeach()

# Without these the folder would be of no use: better no package than one
# whose --tz cannot answer.
foreach(zone UTC Etc/UTC Europe/Berlin America/New_York Asia/Tokyo)
  if(NOT EXISTS ${TO}/${zone})
    message(FATAL_ERROR "zoneinfo.cmake: ${FROM} has no zoneinfo file ${zone} (is tzdata installed?)")
  endif()
endforeach()
message(STATUS "zoneinfo: ${copied} zones from ${FROM}")
file(WRITE ${STAMP} "${copied}\n")
