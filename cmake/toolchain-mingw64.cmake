# Cross-compiles for 64-bit Windows with mingw-w64 on Debian.
# The -posix compilers: the default thread model lacks std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(POS_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${POS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${POS_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${POS_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime, so the programs need no mingw DLLs beside them; -municode for wWinMain and wmain.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -municode")
# CMake's compiler checks link a plain main(), which -municode rejects: check by compiling only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
