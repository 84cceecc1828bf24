# Targets built for Windows. Every program lands in one folder, beside the engine DLL it loads.
enable_language(RC)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# wWinMain and wmain entry points (the mingw toolchain file sets this too; a native MinGW build needs it here).
if(MINGW)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-municode>)
endif()

set(POSDESK_ENGINE_INCLUDE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/../../engine/include)

function(posdesk_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${POS_WARNINGS_AS_ERRORS}>:/WX>)
  else()
    pos_set_warnings(${target})
  endif()
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
endfunction()

# The engine and the plugins the host links. Until the Qt-based engine for Windows exists, the test engine
# (which also holds stand-ins for the three plugins) fills both roles.
add_subdirectory(test_engine)
set(POSDESK_ENGINE_LIBRARIES pos_test_engine CACHE STRING "Engine and plugin libraries posdesk links")

add_subdirectory(src)
add_subdirectory(tests/tools)
