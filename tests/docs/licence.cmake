# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in its first three lines:
# cmake -DROOT=<source folder> -P licence.cmake
file(GLOB_RECURSE files RELATIVE ${ROOT}
     ${ROOT}/app/* ${ROOT}/src/* ${ROOT}/tests/* ${ROOT}/bench/* ${ROOT}/fuzz/*.cpp
     ${ROOT}/fuzz/*.h ${ROOT}/tools/* ${ROOT}/scripts/* ${ROOT}/packaging/*)
list(APPEND files CMakeLists.txt .ci/run)
set(missing "")
foreach(f IN LISTS files)
  if(NOT f MATCHES "\\.(cpp|h|sh|cmake|txt|supp|html|xml|svg|desktop|1)$|^\\.ci/run$")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: (GPL-3\\.0-or-later|CC0-1\\.0)")
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "These files do not name their licence in their first lines:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files checked")
