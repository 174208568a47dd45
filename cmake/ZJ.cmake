# Shared build settings and the helpers every folder uses.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTORCC ON)
# The meta-object compiler runs only for targets whose sources declare meta-objects: zj_automoc_where_needed
# turns it on at the end of the configuration. A moc step per target costs a scan of all its sources and
# one more compilation, even when it finds nothing.
set(CMAKE_AUTOMOC OFF)
# moc reads only our own headers, so it need not wait until the libraries a target links are built; nor
# does a static library need them to be archived. Both would put the layers one after another.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
endif()

find_program(ZJ_CCACHE ccache)
if(ZJ_CCACHE)
  # BASEDIR makes paths relative so a fresh clone elsewhere still hits the cache;
  # the sloppiness settings are what ccache needs to cache precompiled headers (ZJ_PCH).
  set(_zj_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZJ_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_zj_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_zj_launcher})
endif()

add_compile_options(-Wall -Wextra)

# Unity builds: every library and test executable compiles its sources in batches, so the headers are
# read and their inline code compiled once a batch rather than once a file. A small batch keeps the
# rebuild after a one-line change short. File-local names must therefore differ between the sources of
# one folder. The batches are our own files (zj_unity_batches) rather than CMake's: CMake's name their
# sources by absolute path, so a checkout in another folder could only hit the compiler cache after
# running the preprocessor on every batch.
option(ZJ_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(ZJ_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in one unity batch")
# A batch also closes once its sources reach this many bytes: a build is as slow as its slowest batch in
# the last layer, so no batch may grow much beyond the others. A target sets ZJ_UNITY_BATCH_BYTES of its
# own (set_target_properties) where its sources compile slower than their size says.
set(ZJ_UNITY_BATCH_BYTES 100000 CACHE STRING "Source bytes after which a unity batch closes")
if(ZJ_UNITY_BUILD)
  # __FILE__ (asserts, test failures) names a source from the top of the checkout, so that a checkout
  # elsewhere compiles to the same objects.
  add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
  # GCC takes a source in a batch for a header and warns that a test fixture of its anonymous namespace
  # is a base of a class outside it; within one batch that is what the source meant.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# The faster linker where one is installed (tools/install-deps installs mold).
include(CheckLinkerFlag)
foreach(zj_linker mold lld)
  check_linker_flag(CXX -fuse-ld=${zj_linker} ZJ_HAVE_LINKER_${zj_linker})
  if(ZJ_HAVE_LINKER_${zj_linker})
    add_link_options(-fuse-ld=${zj_linker})
    break()
  endif()
endforeach()

# Thin static libraries: the archives name the objects instead of copying them. Nothing installs them, so a
# copy of every object only cost the build time and disk.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

if(ZJ_SANITIZE)
  # Without the dynamic-type check: GCC instruments every member call and cast for it, which measured at a
  # third to two fifths of the sanitized tree's compile time; the other undefined-behaviour checks stay.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
  # The sanitized tree is the test tree: its reports need file and line, which line tables give at a fifth
  # less compile time than full debugging information. A tree to step through in gdb with its variables
  # sets ZJ_FULL_DEBUG_INFO.
  option(ZJ_FULL_DEBUG_INFO "Full debugging information in a sanitized tree" OFF)
  if(NOT ZJ_FULL_DEBUG_INFO)
    add_compile_options(-g1)
  endif()
endif()

# zj_test_sanitizers(<target>): the tests' own code keeps AddressSanitizer, and the libraries they drive keep
# every check; the undefined-behaviour checks of the test code itself cost a third of a test batch's compile
# time, and test batches are half the sanitized tree's compile time.
function(zj_test_sanitizers target)
  if(ZJ_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Svg)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# The spreadsheet libraries are opened on first use (platform/sheet/SheetLibraries.cpp): zj::<NAME>_HEADERS
# gives their headers as the pkg-config targets do, the same compile lines, without linking them.
foreach(lib XLSXWRITER FREEXL MINIZIP)
  add_library(zj::${lib}_HEADERS INTERFACE IMPORTED)
  set_target_properties(zj::${lib}_HEADERS PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:PkgConfig::${lib},INTERFACE_INCLUDE_DIRECTORIES>"
    INTERFACE_COMPILE_OPTIONS "$<TARGET_PROPERTY:PkgConfig::${lib},INTERFACE_COMPILE_OPTIONS>")
endforeach()

# Precompiled Qt headers: the same small set for every target keeps the PCH cheap.
# Off by default: with the unity batches each target reads the Qt headers only a few times, and measured
# cold, a build without them took a third less CPU; a precompiled header also names its checkout, so a
# checkout elsewhere could not take the compiler cache's results directly.
option(ZJ_PCH "Precompile the common Qt headers" OFF)
function(zj_pch target)
  if(NOT ZJ_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QVariant> <functional> <memory> <vector> <string>)
endfunction()

# The layers are shared libraries in sanitized trees: every test executable, benchmark and tool links all
# of them, and as static libraries each of those links copied hundreds of megabytes of objects and debug
# information into its own file. The program of a release tree stays one self-contained file.
if(ZJ_SANITIZE)
  set(ZJ_LAYER_LIBRARY_TYPE SHARED)
  # A changed library is loaded anew by the programs that use it; they need not be linked again.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(ZJ_LAYER_LIBRARY_TYPE STATIC)
endif()

# zj_optimise_in_debug(<sources of this folder>): sources whose inner loops dominate the sanitized test
# run compile with -O1 in a Debug tree too; the sanitizers still check them. They are compiled on their
# own, outside the unity batches, so the rest of a batch keeps its unoptimised debugging.
function(zj_optimise_in_debug)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON COMPILE_OPTIONS -O1)
  endif()
endfunction()

# The target name of a layer folder: a nested folder (reports/framework) joins its parts with "_".
function(zj_layer_target out layer)
  string(REPLACE "/" "_" name "${layer}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# zj_layer(<name> [DEPS targets...]): one library zj_<name> from every source below the folder,
# except those of a nested folder that is a layer of its own (reports/framework inside reports).
function(zj_layer name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(layer IN LISTS ZJ_LAYERS)
    if(layer MATCHES "^${here}/")
      list(FILTER srcs EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${layer}/")
    endif()
  endforeach()
  add_library(zj_${name} ${ZJ_LAYER_LIBRARY_TYPE} ${srcs})
  target_include_directories(zj_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zj_${name} PUBLIC ${A_DEPS})
  zj_pch(zj_${name})
endfunction()

# Finishes every target below <dir>, once, after all of them exist: AUTOMOC for those that need it and,
# with ZJ_UNITY_BUILD, the unity batches.
function(zj_finish_targets dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    zj_checkout_sources(${target} sources)
    zj_automoc_where_needed(${target} "${sources}")
    if(ZJ_UNITY_BUILD)
      zj_unity_batches(${target} "${sources}")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zj_finish_targets(${subdir})
  endforeach()
endfunction()

# The target's own .h and .cpp files in the checkout, by absolute path; what the build makes is left out.
function(zj_checkout_sources target out)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(result)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE inside)
    if(inside AND EXISTS ${source})
      list(APPEND result ${source})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# AUTOMOC only where a source declares a meta-object. A class that gains Q_OBJECT in a target that had
# none needs a new cmake run (any added or removed source triggers one anyway).
function(zj_automoc_where_needed target sources)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(declares)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      return()
    endif()
  endforeach()
endfunction()

# Replaces the target's C++ sources by batches of at most ZJ_UNITY_BATCH_SIZE sources and about
# ZJ_UNITY_BATCH_BYTES bytes, which include them by their path from the top of the checkout. Those marked
# SKIP_UNITY_BUILD_INCLUSION (their text differs per checkout, or they compile with options of their own) are
# compiled on their own; a source added or removed re-runs cmake through the folders' globs.
function(zj_unity_batches target sources)
  set(batched)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT skip)
      list(APPEND batched ${source})
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  get_target_property(budget ${target} ZJ_UNITY_BATCH_BYTES)
  if(NOT budget)
    set(budget ${ZJ_UNITY_BATCH_BYTES})
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch 0)
  set(members)
  set(bytes 0)
  foreach(source IN LISTS batched)
    file(SIZE ${source} size)
    list(LENGTH members in_batch)
    math(EXPR after "${bytes} + ${size}")
    if(in_batch GREATER 0 AND (in_batch GREATER_EQUAL ZJ_UNITY_BATCH_SIZE OR after GREATER budget))
      zj_write_unity_batch(${target} ${binary_dir} ${batch} "${members}")
      math(EXPR batch "${batch} + 1")
      set(members)
      set(after ${size})
    endif()
    list(APPEND members ${source})
    set(bytes ${after})
  endforeach()
  zj_write_unity_batch(${target} ${binary_dir} ${batch} "${members}")
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# One batch file of zj_unity_batches, added to the target.
function(zj_write_unity_batch target binary_dir batch members)
  set(content "// Made by the build: one batch of ${target}'s sources.\n")
  foreach(source IN LISTS members)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND content "#include \"${relative}\"\n")
  endforeach()
  # Written only when its text changes, so a new cmake run rebuilds nothing.
  set(file ${binary_dir}/CMakeFiles/${target}.dir/Unity/unity_${batch}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()
