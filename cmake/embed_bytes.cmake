# Writes a file's bytes as a C++ array, so that the executable carries them:
#   cmake -DINPUT=FILE -DOUTPUT=HEADER -DNAME=kName -P cmake/embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
     "// Made by CMake (cmake/embed_bytes.cmake): the bytes of ${source}.\n#pragma once\n\n"
     "inline constexpr unsigned char ${NAME}[] = {${bytes}};\n")
