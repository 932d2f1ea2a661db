# The libraries of the web build, built once for WebAssembly by scripts/web into
# PARKADE_WEB_PREFIX, under the target names the desktop build gets from pkg-config and CMake's
# own packages, so the layers link the same way in both builds. Header-only libraries (GLM,
# nlohmann-json, stb) are Debian's, linked into the prefix's include folder.
set(PARKADE_WEB_PREFIX "$ENV{PARKADE_WEB_PREFIX}" CACHE PATH "Libraries built for WebAssembly")
if(NOT EXISTS "${PARKADE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PARKADE_WEB_PREFIX (${PARKADE_WEB_PREFIX}) has no libSDL2.a: build through scripts/web")
endif()
set(P "${PARKADE_WEB_PREFIX}")

function(parkade_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(T_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}")
  endif()
  if(T_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${T_LIBS}")
  endif()
endfunction()

parkade_web_target(PkgConfig::SDL2 INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2.a")
parkade_web_target(PkgConfig::SDL2_MIXER INCLUDES "${P}/include/SDL2" LIBS "${P}/lib/libSDL2_mixer.a")
parkade_web_target(PkgConfig::EPOXY)
parkade_web_target(PkgConfig::BULLET INCLUDES "${P}/include/bullet"
  LIBS "${P}/lib/libBulletDynamics.a;${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a")
set(BULLET_INCLUDE_DIRS "${P}/include/bullet")
parkade_web_target(glm::glm INCLUDES "${P}/include")
parkade_web_target(nlohmann_json::nlohmann_json INCLUDES "${P}/include")
parkade_web_target(Threads::Threads)
set(PARKADE_STB_DIR "${P}/include/stb")

# SQLite from its amalgamation. The page runs one thread and one connection: exclusive locking
# lets the write-ahead log work without shared memory, which the browser's file system lacks.
add_library(parkade_sqlite STATIC "${P}/sqlite/sqlite3.c")
target_include_directories(parkade_sqlite SYSTEM PUBLIC "${P}/sqlite")
target_compile_definitions(parkade_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_LOCKING_MODE=1)
target_compile_options(parkade_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS parkade_sqlite)

# The whole game throws and catches C++ exceptions (level files, JSON): the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over to each other by symmetric transfer, which compiles to wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# <coroutine> under its standard name for the toolchain's C++ library.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
