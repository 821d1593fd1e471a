# Writes the manual page hexpop(6) from README.md, so the page and the README
# never disagree: the name line and description from the README's opening
# paragraph, the synopsis and the options from its "Command-line options"
# section (the code block and the "| Option | Meaning |" table), the exit
# statuses from the "| Status | Meaning |" table there.
#
#   cmake -DREADME=README.md -DOUT=hexpop.6 -DVERSION=0.1.0 -DDATE=2027-01-04 -P man_page.cmake
#
# A README without those parts is an error naming what is missing.
foreach(var README OUT VERSION DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: -D${var}=... is required")
  endif()
endforeach()

file(READ "${README}" text)
# CMake lists split on ';' and keep '[' ... ']' together: hide all three
# while the text is handled as a list of lines.
string(ASCII 1 semi)
string(ASCII 2 open)
string(ASCII 3 close)
string(REPLACE ";" "${semi}" text "${text}")
string(REPLACE "[" "${open}" text "${text}")
string(REPLACE "]" "${close}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Markdown inline text to roff: `code` and **strong** in bold (a '-' in code
# is the minus of an option, "\-"; elsewhere a hyphen), links reduced to
# their text.
function(to_roff out in)
  string(REPLACE "\\" "\\e" rest "${in}")
  set(s "")
  while(rest MATCHES "^([^`]*)`([^`]*)`(.*)$")
    set(code "${CMAKE_MATCH_2}")
    string(REPLACE "-" "\\-" code "${code}")
    string(APPEND s "${CMAKE_MATCH_1}\\fB${code}\\fR")
    set(rest "${CMAKE_MATCH_3}")
  endwhile()
  string(APPEND s "${rest}")
  string(REGEX REPLACE "\\*\\*([^*]*)\\*\\*" "\\\\fB\\1\\\\fR" s "${s}")
  string(REGEX REPLACE "${open}([^${close}]*)${close}\\(([^)]*)\\)" "\\1" s "${s}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" s "${s}")
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# Rows of the table whose header line is `header`, after `start`: each row
# becomes ".TP\n<first cell>\n<second cell>".
function(table out header start)
  set(roff "")
  set(state find)
  set(index 0)
  foreach(line IN LISTS lines)
    math(EXPR index "${index} + 1")
    if(index LESS start)
      continue()
    endif()
    if(state STREQUAL find)
      if(line STREQUAL "${header}")
        set(state rule)
      endif()
    elseif(state STREQUAL rule)
      set(state rows)
    elseif(line MATCHES "^\\| (.*) \\| (.*) \\|$")
      to_roff(term "${CMAKE_MATCH_1}")
      to_roff(meaning "${CMAKE_MATCH_2}")
      string(APPEND roff ".TP\n${term}\n${meaning}\n")
    else()
      break()
    endif()
  endforeach()
  if(roff STREQUAL "")
    message(FATAL_ERROR "man_page.cmake: ${README} has no rows under '${header}'")
  endif()
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# The opening paragraph: the lines after the title up to the first blank one.
set(description "")
set(state title)
set(section_start 0)
set(index 0)
foreach(line IN LISTS lines)
  math(EXPR index "${index} + 1")
  if(state STREQUAL title)
    if(line MATCHES "^# ")
      set(state para)
    endif()
  elseif(state STREQUAL para)
    if(line STREQUAL "" AND NOT description STREQUAL "")
      set(state section)
    elseif(NOT line STREQUAL "")
      to_roff(roff "${line}")
      string(APPEND description "${roff}\n")
    endif()
  elseif(line STREQUAL "## Command-line options")
    set(section_start ${index})
    break()
  endif()
endforeach()
if(description STREQUAL "" OR section_start EQUAL 0)
  message(FATAL_ERROR "man_page.cmake: ${README} needs an opening paragraph and a '## Command-line options' section")
endif()

# The synopsis: the section's first code block, one line each.
set(synopsis "")
set(state find)
set(index 0)
foreach(line IN LISTS lines)
  math(EXPR index "${index} + 1")
  if(index LESS section_start)
    continue()
  endif()
  if(state STREQUAL find)
    if(line MATCHES "^```")
      set(state code)
    endif()
  elseif(line MATCHES "^```")
    break()
  else()
    string(STRIP "${line}" line)
    to_roff(roff "`${line}`")
    string(APPEND synopsis "${roff}\n.br\n")
  endif()
endforeach()
if(synopsis STREQUAL "")
  message(FATAL_ERROR "man_page.cmake: the '## Command-line options' section of ${README} has no synopsis block")
endif()

table(options "| Option | Meaning |" ${section_start})
table(statuses "| Status | Meaning |" ${section_start})

# The name line: the description's first sentence without its article.
string(REGEX MATCH "^[^.]*" summary "${description}")
string(REPLACE "\n" " " summary "${summary}")
string(REGEX REPLACE "^(A|An) " "" summary "${summary}")

set(page ".\\\" Generated from README.md by dist/man_page.cmake: edit the README, not this page.
.TH HEXPOP 6 \"${DATE}\" \"hexpop ${VERSION}\" \"Games\"
.SH NAME
hexpop \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
${description}.PP
Without options \\fBhexpop\\fR opens a window on the loading screen.
Progress and settings are kept in \\fI$XDG_DATA_HOME/hexpop\\fR.
.SH OPTIONS
${options}.SH EXIT STATUS
${statuses}.SH FILES
.TP
\\fI$XDG_DATA_HOME/hexpop\\fR (\\fI~/.local/share/hexpop\\fR when \\fBXDG_DATA_HOME\\fR is not set)
the player's settings and progress, one JSON file per store
.SH SEE ALSO
The README of the source tree, for the input-script format, the bot and the reliability runs.
")
string(REPLACE "${semi}" ";" page "${page}")
string(REPLACE "${open}" "[" page "${page}")
string(REPLACE "${close}" "]" page "${page}")
file(WRITE "${OUT}" "${page}")
