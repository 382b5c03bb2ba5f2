# Shared build helpers: warnings, sanitizers, and one-line library/test declarations.

# Every build of our own code lets no warning through: the test build
# (scripts/test), Release and the others alike. -DOV_WERROR=OFF keeps them
# warnings: the fuzz build (clang) hunts crashes, and a compiler newer than
# the tree may warn of more.
option(OV_WERROR "Treat warnings of our own code as errors" ON)
set(OV_WARNINGS -Wall -Wextra -Wshadow)
# gcc 12 warns, optimizing, of an overlapping copy inside libstdc++'s own
# "text" + std::string (gcc bug 105651); the warning says nothing of our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND OV_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(OV_WERROR)
  list(APPEND OV_WARNINGS -Werror)
endif()

if(OV_FUZZ)
  # Everything is instrumented for coverage and checked; the fuzz programs
  # link libFuzzer themselves (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(OV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are all a sanitizer's report needs; full debug info costs a
  # third of the test build's compile time. A plain Debug tree keeps -g.
  add_compile_options($<$<CONFIG:Debug>:-g1>)
  # A hundred instrumented test programs of 160 MB each fill a disk: packed
  # relocations and compressed debug sections make them 90 MB, lines kept.
  add_link_options(-Wl,-z,pack-relative-relocs -Wl,--compress-debug-sections=zlib)
endif()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(ov_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Adds every folder below the current one that holds a CMakeLists.txt (the
# test and benchmark trees); such folders must not add their own subfolders.
# ov_add_tree(EXCLUDE dir ...) leaves out folders added elsewhere.
function(ov_add_tree)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    if(NOT dir IN_LIST A_EXCLUDE)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# ov_library(name SOURCES a.cpp ... DEPS lib ... [PRIVATE_DEPS lib ...])
# Headers are included by path from the repository root: #include "platform/app/timer.h".
function(ov_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${OV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY OV_LIBRARIES ${name})
endfunction()

# Writes what every library of ov_library links directly to layering/links.txt
# of the build folder, one "name: dep dep" line each, for the layering test.
function(ov_write_links)
  get_property(libraries GLOBAL PROPERTY OV_LIBRARIES)
  set(lines "")
  foreach(library ${libraries})
    string(APPEND lines "${library}: $<JOIN:$<TARGET_PROPERTY:${library},LINK_LIBRARIES>, >\n")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/layering/links.txt CONTENT "${lines}")
endfunction()

# ov_take_sources(FROM TO DIR...): moves the sources of the list FROM that lie
# below one of the folders DIR (relative to the current source folder) into the
# list TO, so a folder's own library can leave out what another library builds.
function(ov_take_sources from to)
  set(taken ${${to}})
  set(kept)
  foreach(source ${${from}})
    set(hit FALSE)
    foreach(dir ${ARGN})
      string(FIND "${source}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/" at)
      if(at EQUAL 0)
        set(hit TRUE)
      endif()
    endforeach()
    if(hit)
      list(APPEND taken ${source})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${from} ${kept} PARENT_SCOPE)
  set(${to} ${taken} PARENT_SCOPE)
endfunction()

# ov_test(name SOURCES a_test.cpp ... DEPS lib ... [LABELS integration] [TIMEOUT s])
function(ov_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${OV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(labels unit)
  if(A_LABELS)
    set(labels ${A_LABELS})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "OV_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  # Integration tests run against the local backend (tests/devserver starts and stops it).
  if("integration" IN_LIST labels)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED devserver)
  endif()
endfunction()

# ov_bench(name SOURCES a_bench.cpp ... DEPS lib ...)
function(ov_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${OV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Benchmarks start from any folder: they find the assets by this path.
  target_compile_definitions(${name} PRIVATE OV_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
endfunction()
