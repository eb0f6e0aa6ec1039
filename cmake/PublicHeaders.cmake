# Which headers are the library's public ones: installed, documented (make api-docs) and
# compiled alone (make header-check). Everything under src/nuvcontrols/ except
#   - internal/ folders, private to their layer;
#   - a window system's backend folder (backend/gtk3/, backend/qt6/), which holds the
#     toolkit's glue, all but the one header named after the folder (backend/gtk3/Gtk3.h):
#     what a program that hosts forms in its own windows of that toolkit calls, and those
#     of NUV_TOOLKIT_HEADERS: public classes built on the toolkit's own, whose headers
#     include the toolkit's (make header-check compiles them with the toolkit's flags).
# nuv_public_headers(OUT ROOT) sets OUT to the headers' paths relative to ROOT/src, sorted.
# As a script (cmake -DNUV_ROOT=<source root> -P cmake/PublicHeaders.cmake) it prints them,
# one a line, for the checks that are not CMake.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(NUV_WINDOW_SYSTEM_FOLDERS gtk3 qt6)
set(NUV_TOOLKIT_HEADERS nuvcontrols/backend/qt6/Qt6FormWidget.h)

function(nuv_public_headers out root)
  set(depends CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends "")
  endif()
  file(GLOB_RECURSE found RELATIVE ${root}/src ${depends} ${root}/src/nuvcontrols/*.h)
  set(public "")
  foreach(h IN LISTS found)
    if(h MATCHES "/internal/")
      continue()
    endif()
    if(h MATCHES "^nuvcontrols/backend/([a-z0-9]+)/(.*)$"
       AND CMAKE_MATCH_1 IN_LIST NUV_WINDOW_SYSTEM_FOLDERS)
      set(folder ${CMAKE_MATCH_1})
      set(file ${CMAKE_MATCH_2})
      string(SUBSTRING ${folder} 0 1 first)
      string(SUBSTRING ${folder} 1 -1 rest)
      string(TOUPPER ${first} first)
      if(NOT file STREQUAL "${first}${rest}.h" AND NOT h IN_LIST NUV_TOOLKIT_HEADERS)
        continue()
      endif()
    endif()
    list(APPEND public ${h})
  endforeach()
  list(SORT public)
  set(${out} ${public} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  nuv_public_headers(headers ${NUV_ROOT})
  foreach(h IN LISTS headers)
    message(NOTICE ${h})
  endforeach()
endif()
