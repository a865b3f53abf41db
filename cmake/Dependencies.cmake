# Third-party libraries as imported or local targets, the same names in every build:
#   cg::zlib, cg::minizip, cg::simpleini, cg::gtest (tests), cg::benchmark (benchmarks).

if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

# SimpleIni is one header; its definitions are compiled once, in src/core.
# The header is copied into the build tree so that a cross build never sees the host's include folder.
find_file(CG_SIMPLEINI_HEADER SimpleIni.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${CG_SIMPLEINI_HEADER} ${CMAKE_BINARY_DIR}/deps/simpleini/SimpleIni.h COPYONLY)
add_library(cg_simpleini INTERFACE)
target_include_directories(cg_simpleini SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/deps/simpleini)
target_compile_definitions(cg_simpleini INTERFACE SI_NO_CONVERSION)
add_library(cg::simpleini ALIAS cg_simpleini)

# minizip: Debian's package natively; for Windows, its reader and writer compiled from the
# sources that scripts/setup.sh takes from Debian's source package.
if(WIN32)
  set(CG_MINIZIP_SRC ${CMAKE_SOURCE_DIR}/third_party/minizip-src)
  if(NOT EXISTS ${CG_MINIZIP_SRC}/unzip.c)
    message(FATAL_ERROR "minizip sources missing: run ./dev setup")
  endif()
  add_library(cg_minizip STATIC ${CG_MINIZIP_SRC}/unzip.c ${CG_MINIZIP_SRC}/zip.c ${CG_MINIZIP_SRC}/ioapi.c)
  target_include_directories(cg_minizip SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/deps/minizip-include)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/deps/minizip-include/minizip)
  foreach(h unzip.h zip.h ioapi.h crypt.h)
    configure_file(${CG_MINIZIP_SRC}/${h} ${CMAKE_BINARY_DIR}/deps/minizip-include/minizip/${h} COPYONLY)
  endforeach()
  target_compile_definitions(cg_minizip PUBLIC NOCRYPT NOUNCRYPT)
  target_compile_options(cg_minizip PRIVATE -w)
  target_link_libraries(cg_minizip PUBLIC ZLIB::ZLIB)
else()
  find_library(CG_MINIZIP_LIB NAMES libminizip.a minizip REQUIRED)
  add_library(cg_minizip INTERFACE)
  target_link_libraries(cg_minizip INTERFACE ${CG_MINIZIP_LIB} ZLIB::ZLIB)
endif()
add_library(cg::minizip ALIAS cg_minizip)

if(CG_TESTS)
  if(WIN32)
    # GoogleTest from Debian's source copy, built with the cross compiler.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/deps/googletest EXCLUDE_FROM_ALL)
    add_library(cg_gtest INTERFACE)
    target_link_libraries(cg_gtest INTERFACE gtest gmock gtest_main)
  else()
    find_package(GTest REQUIRED)
    add_library(cg_gtest INTERFACE)
    target_link_libraries(cg_gtest INTERFACE GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  add_library(cg::gtest ALIAS cg_gtest)
  include(GoogleTest)
endif()

if(CG_BENCH AND NOT WIN32)
  find_package(benchmark REQUIRED)
endif()
