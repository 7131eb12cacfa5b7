# SPDX-License-Identifier: GPL-3.0-or-later
# The code's layers: one static library per folder, linking only the layers it builds on.
#
#   kivra_layer(<target> <folder> [EXCEPT <file>...] [LINKS <target>...])
#
# The library takes every .cpp and .h of <folder> (a file added there needs no edit here; files
# another target builds are named after EXCEPT) and links the LINKS publicly. Each layer also gets
# a program, <target>_links_alone, that links every object of the library with nothing but what
# it names: a call from a layer into one above it, or into anything it does not link, leaves a
# symbol undefined and fails the build, whether or not a program of the game happens to pull the
# object in.

function(kivra_links_alone target)
  set(main ${CMAKE_BINARY_DIR}/layers/links_alone.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main}
      "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      "// Linked with the whole of one layer's library: it links only if the layer's calls all land\n"
      "// in the libraries that layer names.\n"
      "int main() { return 0; }\n")
  endif()
  add_executable(${target}_links_alone ${main})
  set_target_properties(${target}_links_alone PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  target_link_libraries(${target}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endfunction()

function(kivra_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "EXCEPT;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(file ${layer_EXCEPT})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${folder}/${file})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${layer_LINKS})
  kivra_links_alone(${target})
endfunction()
