# Every dependency comes from the system (Debian packages); nothing is downloaded.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)   # no version: its version file is broken
find_package(SDL2_mixer CONFIG REQUIRED)
# Exactly 2.4.1: the physics world's landing forecast copies private members of
# its bodies, joints and world (engine/physics/physics_world_forecast.cpp).
find_package(box2d 2.4.1 EXACT CONFIG QUIET)
if(NOT box2d_FOUND)
  find_package(box2d CONFIG QUIET)
  if(box2d_FOUND)
    set(_found "Box2D ${box2d_VERSION} was found (${box2d_DIR})")
  else()
    set(_found "no Box2D was found")
  endif()
  message(FATAL_ERROR "hexpop needs Box2D 2.4.1 exactly (Debian: libbox2d-dev 2.4.1), and ${_found}. "
                      "The landing forecast copies private state of Box2D's bodies, joints and world, "
                      "whose layout is that of 2.4.1.")
endif()
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)   # the framework's web requests (libcurl's multi interface)
# A JDK is optional: with one, the real native-interface backend and its test
# (which starts a JVM in-process) are built. The game itself never links it.
find_package(Java 11 COMPONENTS Development)
find_package(JNI COMPONENTS JVM)
set(HEXPOP_HAVE_JNI OFF)
if(Java_Development_FOUND AND JNI_FOUND)
  set(HEXPOP_HAVE_JNI ON)
  include(UseJava)
endif()
# The system's fonts are found through fontconfig (Debian: libfontconfig-dev).
find_package(Fontconfig REQUIRED)
# GNU FriBidi orders mixed-direction text (Debian: libfribidi-dev); it ships no CMake package.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
# The sound baker encodes the music as Ogg Vorbis (Debian: libvorbis-dev, which
# SDL2_mixer's development package pulls in); the game decodes it through SDL2_mixer.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
if(HEXPOP_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(HEXPOP_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
