# Shared build settings and the helpers every folder uses.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "" FORCE)
endif()

find_program(ZJ_CCACHE ccache)
if(ZJ_CCACHE)
  # BASEDIR makes paths relative so a fresh clone elsewhere still hits the cache;
  # the sloppiness settings are what ccache needs to cache precompiled headers.
  set(_zj_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZJ_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_zj_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_zj_launcher})
endif()

add_compile_options(-Wall -Wextra)
if(ZJ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Svg)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# Precompiled Qt headers: the same small set for every target keeps the PCH cheap.
function(zj_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QByteArray>
    <QtCore/QDateTime> <QtCore/QVariant> <functional> <memory> <vector> <string>)
endfunction()

# zj_layer(<folder> [DEPS targets...]): one static library from every source below the folder.
function(zj_layer name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(zj_${name} STATIC ${srcs})
  target_include_directories(zj_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(zj_${name} PUBLIC ${A_DEPS})
  zj_pch(zj_${name})
endfunction()
