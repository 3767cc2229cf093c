# The WebAssembly build (the `wasm` preset, emscripten's toolchain): the engine, the game, the content,
# the runner and the engine's and game's test programs, without SDL. Box2D, GoogleTest and the
# header-only libraries come from build/wasm-deps/, which tools/wasm/install-deps.sh fills; emscripten's
# own ports are never used, as they download.
set(TIDEWELL_WASM_DEPS ${PROJECT_SOURCE_DIR}/build/wasm-deps)
if(NOT EXISTS ${TIDEWELL_WASM_DEPS}/box2d/lib/cmake/box2d/box2dConfig.cmake)
  message(FATAL_ERROR "no wasm Box2D in ${TIDEWELL_WASM_DEPS}: run tools/wasm/install-deps.sh (make wasm does)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TIDEWELL_WASM_DEPS}/box2d ${TIDEWELL_WASM_DEPS}/gtest)
set(nlohmann_json_DIR ${TIDEWELL_WASM_DEPS}/cmake/nlohmann_json)

# The standard library's missing pieces (<coroutine>, std::bit_cast, floating-point <charconv>), seen by
# this build alone and ahead of libc++'s own headers.
add_compile_options("SHELL:-isystem ${PROJECT_SOURCE_DIR}/src/compat/wasm"
                    "SHELL:-isystem ${TIDEWELL_WASM_DEPS}/include" -fwasm-exceptions)
# clang 14 warns that it finds the coroutine names through std::experimental, which is the point here.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_definitions(TIDEWELL_COMPAT_STD_FLOAT_CHARS)
# The programs run under node on the real file system; memory grows as the game needs it.
add_link_options(-fwasm-exceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                 -sTOTAL_STACK=8MB)
