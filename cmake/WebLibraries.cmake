# The web build's libraries: SDL2, Bullet, Recast/Detour and SQLite built for WebAssembly by
# scripts/setup-web into BLOCKWRECK_WEB_DEPS; GLM, stb and nlohmann-json are header-only and
# come from the machine's Debian headers. The targets carry the names the desktop build finds.
set(BLOCKWRECK_WEB_DEPS "" CACHE PATH "the WebAssembly libraries' prefix (printed by scripts/setup-web)")
if(NOT EXISTS "${BLOCKWRECK_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries at '${BLOCKWRECK_WEB_DEPS}': run scripts/setup-web and pass "
                      "-DBLOCKWRECK_WEB_DEPS=<its folder>/prefix (./play --web does both)")
endif()
set(web_lib "${BLOCKWRECK_WEB_DEPS}/lib")
set(web_include "${BLOCKWRECK_WEB_DEPS}/include")

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_lib}/libsqlite3.a")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_lib}/libSDL2.a")
set(RECAST_LIB "${web_lib}/libRecast.a")
set(DETOUR_LIB "${web_lib}/libDetour.a")
set(DETOUR_CROWD_LIB "${web_lib}/libDetourCrowd.a")
set(RECAST_INCLUDE "${web_include}")

# The host's header-only libraries, after the web system headers so they cannot shadow them.
foreach(dir /usr/include/glm /usr/include/stb /usr/include/nlohmann)
  if(NOT EXISTS "${dir}")
    message(FATAL_ERROR "${dir} is missing: scripts/setup installs libglm-dev, libstb-dev and nlohmann-json3-dev")
  endif()
endforeach()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/host-headers")
foreach(name glm stb nlohmann)
  file(CREATE_LINK "/usr/include/${name}" "${CMAKE_BINARY_DIR}/host-headers/${name}" SYMBOLIC)
endforeach()
# SDL2's headers go on -I: emcc's own SDL 1 headers come first on the system path.
include_directories("${web_include}" "${web_include}/SDL2")
include_directories(SYSTEM "${web_include}/bullet" "${CMAKE_BINARY_DIR}/host-headers")
# clang 14 lowers C++20 coroutines to tail calls on wasm.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
