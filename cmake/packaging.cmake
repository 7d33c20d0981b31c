# What `cmake --install` puts where, and the packages CPack makes of it:
# Windows: a ZIP and (when makensis is there) an NSIS installer of one flat
# folder; Linux: a .deb with the programs in /usr/bin, their manual pages,
# and the Debian copyright and changelog files.
if(WIN32)
  set(ZW_INSTALL_BIN .)
  set(ZW_INSTALL_DOC .)
  set(ZW_INSTALL_DATA .)
  foreach(program IN LISTS ZW_CONVERTERS)
    install(TARGETS ${program}_gui RUNTIME DESTINATION ${ZW_INSTALL_BIN})
  endforeach()
else()
  include(GNUInstallDirs)
  set(ZW_INSTALL_BIN ${CMAKE_INSTALL_BINDIR})
  set(ZW_INSTALL_DOC ${CMAKE_INSTALL_DATADIR}/doc/zandor-converters)
  set(ZW_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/zandor-converters)
endif()
foreach(program IN LISTS ZW_CONVERTERS)
  install(TARGETS ${program}_cli RUNTIME DESTINATION ${ZW_INSTALL_BIN})
endforeach()
install(TARGETS frqdb RUNTIME DESTINATION ${ZW_INSTALL_BIN})
# The user guide speaks of the installed programs; README.md is the
# developers' and stays in the source tree.
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/docs/formats.md
              ${PROJECT_SOURCE_DIR}/docs/frqdb.md ${PROJECT_SOURCE_DIR}/docs/export.md
        DESTINATION ${ZW_INSTALL_DOC}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${ZW_INSTALL_DOC}/docs)

# What a package user needs to try a conversion and a map: the sample
# installation, and the land outline that frqdb map looks for beside itself
# (Windows) or in ../share/zandor-converters (Linux): Natural Earth's 1:110m
# land, public domain, as TopoJSON from the world-atlas package that
# scripts/setup.sh installs.
set(ZW_LAND_FILE /usr/local/lib/node_modules/world-atlas/land-110m.json CACHE FILEPATH
    "the land outline that the packages carry")
if(EXISTS ${ZW_LAND_FILE})
  install(FILES ${ZW_LAND_FILE} DESTINATION ${ZW_INSTALL_DATA})
else()
  message(WARNING "${ZW_LAND_FILE} not found: the packages carry no land outline (scripts/setup.sh installs it)")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/orbitune/ DESTINATION ${ZW_INSTALL_DATA}/sample
        PATTERN .keep EXCLUDE)

# frqdb --tz reads IANA zones from compiled zoneinfo files. Linux keeps them
# in /usr/share/zoneinfo (the .deb recommends tzdata); Windows has none, so the
# Windows packages carry a "zoneinfo" folder beside frqdb.exe, copied from the
# build machine's tz database (public domain) by zoneinfo.cmake: the regions'
# zones and UTC only. It is made again when that database changes.
set(ZW_ZONEINFO_DIR /usr/share/zoneinfo CACHE PATH
    "the compiled tz database whose zones the Windows packages carry")
if(WIN32)
  if(EXISTS ${ZW_ZONEINFO_DIR}/Europe/Berlin)
    set(zw_zoneinfo ${CMAKE_BINARY_DIR}/package/zoneinfo)
    file(GLOB zw_zoneinfo_tables ${ZW_ZONEINFO_DIR}/tzdata.zi ${ZW_ZONEINFO_DIR}/zone1970.tab)
    add_custom_command(
      OUTPUT ${zw_zoneinfo}.stamp
      COMMAND ${CMAKE_COMMAND} -DFROM=${ZW_ZONEINFO_DIR} -DTO=${zw_zoneinfo} -DSTAMP=${zw_zoneinfo}.stamp
              -P ${PROJECT_SOURCE_DIR}/cmake/zoneinfo.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/cmake/zoneinfo.cmake ${zw_zoneinfo_tables}
      COMMENT "The zoneinfo folder of the Windows packages, from ${ZW_ZONEINFO_DIR}"
      VERBATIM)
    add_custom_target(zw_zoneinfo ALL DEPENDS ${zw_zoneinfo}.stamp)
    install(DIRECTORY ${zw_zoneinfo}/ DESTINATION ${ZW_INSTALL_DATA}/zoneinfo)
  else()
    message(WARNING "${ZW_ZONEINFO_DIR} holds no tz database: the Windows packages carry no "
                    "zoneinfo folder and frqdb.exe --tz finds no zones (scripts/setup.sh installs tzdata)")
  endif()
endif()

# The licence text: the Debian copyright file (in the .deb) and the same
# text, with the Windows packages' own paths and their zoneinfo folder, as
# copyright.txt beside the Windows programs and on the installer's licence page.
if(WIN32)
  set(ZW_COPYRIGHT_LAND land-110m.json)
  file(READ ${PROJECT_SOURCE_DIR}/cmake/copyright-zoneinfo.txt ZW_COPYRIGHT_ZONEINFO)
  set(ZW_COPYRIGHT ${CMAKE_BINARY_DIR}/package/copyright.txt)
  # (in two steps: NEWLINE_STYLE ends only the template's own lines in CR LF)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${ZW_COPYRIGHT}.lf @ONLY)
  configure_file(${ZW_COPYRIGHT}.lf ${ZW_COPYRIGHT} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${ZW_COPYRIGHT} DESTINATION ${ZW_INSTALL_DOC})
else()
  set(ZW_COPYRIGHT_LAND usr/share/zandor-converters/land-110m.json)
  set(ZW_COPYRIGHT_ZONEINFO "")
  set(ZW_COPYRIGHT ${CMAKE_BINARY_DIR}/debian/copyright)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${ZW_COPYRIGHT} @ONLY)
endif()

if(NOT WIN32)
  # The changelog's last release is the project's version (the programs'
  # --version says it, from the same value).
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog zw_changelog_top LIMIT_COUNT 1)
  if(NOT zw_changelog_top MATCHES "^zandor-converters \\(${PROJECT_VERSION}\\)")
    message(FATAL_ERROR "cmake/debian/changelog names another release than ${PROJECT_VERSION}: ${zw_changelog_top}")
  endif()

  # The date of the release that cmake/debian/changelog names last, in
  # seconds since 1970: the manual pages carry it, not the day of the build.
  set(ZW_RELEASE_EPOCH 1798200000)  # 2026-12-25 12:00 UTC

  # One manual page per program, made from its --help and --version by
  # help2man, so that the page says what the program says
  # (help-for-man.sh puts the usage lines into the form help2man reads).
  find_program(ZW_HELP2MAN help2man)
  find_program(ZW_GZIP gzip REQUIRED)
  set(ZW_MAN_DIR ${CMAKE_BINARY_DIR}/man)
  set(ZW_MAN_PAGES)
  # A converter's page summary is set by its folder (ZW_MAN_NAME_<program>).
  foreach(program IN LISTS ZW_CONVERTERS)
    set(zw_man_${program}_target ${program}_cli)
    get_property(zw_man_${program}_name GLOBAL PROPERTY ZW_MAN_NAME_${program})
  endforeach()
  set(zw_man_frqdb_target frqdb)
  set(zw_man_frqdb_name "look inside Orbitune frequency databases")
  if(ZW_HELP2MAN)
    foreach(prog IN LISTS ZW_CONVERTERS ITEMS frqdb)
      set(page ${ZW_MAN_DIR}/${prog}.1)
      add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZW_MAN_DIR}
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ZW_RELEASE_EPOCH}
                ${ZW_HELP2MAN} --no-info --section=1 "--name=${zw_man_${prog}_name}"
                --include=${PROJECT_SOURCE_DIR}/cmake/debian/see-also.h2m --output=${page}
                "sh '${PROJECT_SOURCE_DIR}/cmake/debian/help-for-man.sh' '$<TARGET_FILE:${zw_man_${prog}_target}>'"
        COMMAND ${ZW_GZIP} -9nf ${page}
        DEPENDS ${zw_man_${prog}_target} ${PROJECT_SOURCE_DIR}/cmake/debian/see-also.h2m
                ${PROJECT_SOURCE_DIR}/cmake/debian/help-for-man.sh
        COMMENT "Manual page ${prog}(1) from ${prog} --help"
        VERBATIM)
      list(APPEND ZW_MAN_PAGES ${page}.gz)
    endforeach()
    install(FILES ${ZW_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    message(WARNING "help2man not found: the programs get no manual pages (scripts/setup.sh installs it)")
  endif()

  # Debian wants the changelog compressed with gzip -9 and without a time stamp.
  set(ZW_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog)
  add_custom_command(
    OUTPUT ${ZW_CHANGELOG}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${ZW_CHANGELOG}
    COMMAND ${ZW_GZIP} -9nf ${ZW_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
    VERBATIM)
  add_custom_target(zw_package_docs ALL DEPENDS ${ZW_MAN_PAGES} ${ZW_CHANGELOG}.gz)
  install(FILES ${ZW_CHANGELOG}.gz ${ZW_COPYRIGHT} DESTINATION ${ZW_INSTALL_DOC})
endif()

set(CPACK_PACKAGE_NAME "zandor-converters")
set(CPACK_PACKAGE_VENDOR "Zandor converters")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "broadcast station lists into Orbitune frequency databases")
# The extended description, in lines of Debian's width (CPack does not wrap it).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Skedwise downloads the shortwave broadcast schedule list and Towerwise reads"
       "a medium-wave station list; each resolves codes and places against the"
       "reference data of the Orbitune radio-control host, removes repeats, writes"
       "one database of frequency records into the host's Data folder and tells the"
       "host how many records it holds. frqdb shows what such a database holds: its"
       "records, the differences between two of them, counts and a map; frqdb now"
       "tells what is on the air, and frqdb export writes the records as bookmarks"
       "for receiver programs (gqrx, SDR++, SDR#, OpenWebRX, KiwiSDR)."
       "A sample installation and Natural Earth's land outline come with it.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zandor converters <converters@zandor.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Zandor Converters")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/docs/user-guide.md)
if(WIN32)
  set(CPACK_RESOURCE_FILE_LICENSE ${ZW_COPYRIGHT})
endif()
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_SYSTEM_NAME windows-x64)
  set(CPACK_GENERATOR ZIP)
  find_program(ZW_MAKENSIS makensis)
  if(ZW_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
    set(CPACK_NSIS_EXECUTABLE ${ZW_MAKENSIS})
    # A 64-bit installer, like the programs it carries.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_PACKAGE_NAME "Zandor Converters")
    set(CPACK_NSIS_DISPLAY_NAME "Zandor Converters ${PROJECT_VERSION}")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/src/shell/win32/converter.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/src/shell/win32/converter.ico)
    # "Apps & features" shows the programs' own icon (DisplayIcon is
    # $INSTDIR\ followed by this name).
    list(GET ZW_CONVERTERS 0 zw_first)
    set(CPACK_NSIS_INSTALLED_ICON_NAME "${zw_first}.exe")
    set(CPACK_NSIS_MODIFY_PATH OFF)
    # A start-menu link per converter, named as the program calls itself.
    set(CPACK_NSIS_MENU_LINKS)
    foreach(program IN LISTS ZW_CONVERTERS)
      string(SUBSTRING ${program} 0 1 zw_head)
      string(SUBSTRING ${program} 1 -1 zw_rest)
      string(TOUPPER ${zw_head} zw_head)
      list(APPEND CPACK_NSIS_MENU_LINKS "${program}.exe" "${zw_head}${zw_rest}")
    endforeach()
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # frqdb now --tz reads the zones from /usr/share/zoneinfo.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS tzdata)
endif()
include(CPack)
