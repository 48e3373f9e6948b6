# Writes a C++ header that holds a file's bytes as a constexpr array, so that a resource kept as a
# file in the tree (the icon) is part of the program without being read at run time.
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<array name> -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line keep the generated file readable in a debugger.
set(bytes "")
set(offset 0)
while(offset LESS digits)
    string(SUBSTRING "${hex}" ${offset} 32 line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
    string(APPEND bytes "    ${line}\n")
    math(EXPR offset "${offset} + 32")
endwhile()
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${source_name} at build time; do not edit.\n"
    "#pragma once\n\n"
    "inline constexpr unsigned char ${NAME}[${size}] = {\n${bytes}};\n")
# Only a changed file touches the header, so an unchanged icon rebuilds nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
