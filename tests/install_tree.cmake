# The game installed as a desktop would have it: `cmake --install` into a
# fresh prefix puts the program, a menu entry, the icon at every theme size,
# the metainfo and the manual page where a desktop looks for them; the
# installed program reports its version; the freedesktop and AppStream
# validators and groff accept what was installed. A validator that is not
# installed is skipped with a message naming its package.
# Needs BUILD (the build tree), PREFIX (a scratch directory), README, SCREENSHOTS
# (docs/screenshots), VERSION and APP_ID.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed (${rc}):\n${err}")
endif()

set(failures "")
set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
set(page "${PREFIX}/share/man/man6/hexpop.6")
foreach(f "${PREFIX}/bin/hexpop" "${desktop}" "${metainfo}" "${page}")
  if(NOT EXISTS "${f}")
    string(APPEND failures "\n  not installed: ${f}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the install tree is incomplete:${failures}")
endif()

# The entry starts the program on the PATH, under Games, with the theme's icon.
file(READ "${desktop}" entry)
foreach(line "Exec=hexpop" "Icon=hexpop" "Categories=Game;LogicGame;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    string(APPEND failures "\n  ${desktop} has no line '${line}'")
  endif()
endforeach()

# Every icon is an RGBA PNG of its folder's size.
foreach(size 16 32 48 64 128 256 512)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/hexpop.png")
  if(NOT EXISTS "${icon}")
    string(APPEND failures "\n  no ${size}x${size} icon: ${icon}")
    continue()
  endif()
  file(READ "${icon}" head LIMIT 26 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  string(SUBSTRING "${head}" 50 2 colour_type)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT colour_type STREQUAL "06" OR NOT width EQUAL size OR
     NOT height EQUAL size)
    string(APPEND failures "\n  ${icon} is not a ${size}x${size} RGBA PNG (${width}x${height}, colour type ${colour_type})")
  endif()
endforeach()

# The metainfo's screenshots are pictures of the repository's docs/screenshots/.
file(READ "${metainfo}" meta)
string(REGEX MATCHALL "<image>[^<]*</image>" images "${meta}")
if(NOT images)
  string(APPEND failures "\n  ${metainfo} names no screenshot")
endif()
foreach(image IN LISTS images)
  string(REGEX REPLACE "^<image>.*/([^/]*)</image>$" "\\1" name "${image}")
  if(NOT EXISTS "${SCREENSHOTS}/${name}")
    string(APPEND failures "\n  the metainfo's screenshot ${image} is not in ${SCREENSHOTS}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/hexpop" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "hexpop ${VERSION}\n")
  string(APPEND failures "\n  hexpop --version exited with ${rc} and printed '${out}${err}', not 'hexpop ${VERSION}'")
endif()

# validator(NAME <program> PACKAGE <debian package> ARGS <args...>): runs the
# validator; any status but 0 is a failure; its output is shown either way.
function(validator)
  cmake_parse_arguments(V "" "NAME;PACKAGE" "ARGS" ${ARGN})
  find_program(tool ${V_NAME} NO_CACHE)
  if(NOT tool)
    message(STATUS "SKIPPED ${V_NAME}: not installed (Debian package ${V_PACKAGE}; scripts/install-deps.sh installs it)")
    return()
  endif()
  execute_process(COMMAND "${tool}" ${V_ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(JOIN V_ARGS " " args)
  message(STATUS "${V_NAME} ${args}: status ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0)
    set(failures "${failures}\n  ${V_NAME} ${args} failed with status ${rc}:\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

validator(NAME desktop-file-validate PACKAGE desktop-file-utils ARGS "${desktop}")
# validate-tree checks the metainfo and that its launchable entry and icon are installed beside it.
validator(NAME appstreamcli PACKAGE appstream ARGS validate-tree --no-net "${PREFIX}")

# The manual page formats without a warning and lists every option of the
# README's table.
find_program(groff groff NO_CACHE)
if(NOT groff)
  message(STATUS "SKIPPED groff: not installed (Debian package groff-base)")
else()
  execute_process(COMMAND "${groff}" -man -Tascii -ww -P-cbou "${page}" RESULT_VARIABLE rc OUTPUT_VARIABLE text
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    string(APPEND failures "\n  groff -man -ww ${page}: status ${rc}:\n${err}")
  endif()
  # Lines broken at a hyphen are joined again before searching.
  string(REGEX REPLACE "-\n +" "-" text "${text}")
  file(READ "${README}" readme)
  string(REGEX MATCHALL "\n\\| `--[a-z-]+" rows "${readme}")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "--[a-z-]+" option "${row}")
    string(FIND "${text}" "${option}" at)
    if(at LESS 0)
      string(APPEND failures "\n  the manual page does not show ${option}")
    endif()
  endforeach()
  list(LENGTH rows n)
  message(STATUS "hexpop.6 formats cleanly and shows all ${n} options of the README")
endif()

if(failures)
  message(FATAL_ERROR "the installed game is not right:${failures}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
