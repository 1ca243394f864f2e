# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the help document where the program opens it, beside the program in the build
# folder: every picture it shows is there, and every link inside it leads to a heading.
# cmake -DHELP=<build>/Kestrana2001.html -P helplinks.cmake
if(NOT EXISTS "${HELP}")
  message(FATAL_ERROR "no help document at ${HELP}")
endif()
get_filename_component(folder "${HELP}" DIRECTORY)
file(READ "${HELP}" html)
set(faults "")

string(REGEX MATCHALL "src=\"[^\"]*\"" pictures "${html}")
if(NOT pictures)
  list(APPEND faults "the help document shows no pictures")
endif()
foreach(attribute IN LISTS pictures)
  string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" picture "${attribute}")
  if(NOT EXISTS "${folder}/${picture}")
    list(APPEND faults "picture ${picture} is not beside the help document")
  endif()
endforeach()

string(REGEX MATCHALL "href=\"#[^\"]*\"" links "${html}")
foreach(attribute IN LISTS links)
  string(REGEX REPLACE "^href=\"#(.*)\"$" "\\1" target "${attribute}")
  string(FIND "${html}" "id=\"${target}\"" at)
  if(at EQUAL -1)
    list(APPEND faults "link #${target} leads nowhere")
  endif()
endforeach()

if(faults)
  string(REPLACE ";" "\n  " faults "${faults}")
  message(FATAL_ERROR "help document ${HELP}:\n  ${faults}")
endif()
