# Every dependency comes from Debian packages; see tools/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(NOTIFY REQUIRED IMPORTED_TARGET libnotify)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# X11 with MIT-SHM shows software-rasterised frames without the GL swap (platform/render/x11_frame_sink.cpp);
# builds without it (Android) keep the swap.
pkg_check_modules(X11 IMPORTED_TARGET x11 xext)

add_library(plumora_deps INTERFACE)
add_library(plumora::deps ALIAS plumora_deps)

target_compile_definitions(plumora_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
# libcurl and libnotify are opened at their first use (platform/resources/shared_library.hpp): only their
# headers are needed here.
target_include_directories(plumora_deps INTERFACE ${CURL_INCLUDE_DIRS} ${NOTIFY_INCLUDE_DIRS})
target_link_libraries(plumora_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::BULLET PkgConfig::BOX2D PkgConfig::STB PkgConfig::FREETYPE nlohmann_json::nlohmann_json glm::glm Threads::Threads OpenGL::GL ${CMAKE_DL_LIBS})
if(X11_FOUND)
  target_compile_definitions(plumora_deps INTERFACE PLUMORA_HAS_X11)
  target_link_libraries(plumora_deps INTERFACE PkgConfig::X11)
endif()
