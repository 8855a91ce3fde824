# Cross build for 32-bit Windows with MinGW-w64. The -posix compilers give the
# thread model that std::mutex needs; everything is linked statically so the
# program needs no MinGW DLL beside it. Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(PARTDEMO_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${PARTDEMO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARTDEMO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${PARTDEMO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PARTDEMO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
