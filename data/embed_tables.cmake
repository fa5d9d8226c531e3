# Writes OUTPUT, a C++ source holding every table that PROVENANCE lists, in its order: the
# table's name, file name, source text and bytes. A table file without a row, or a row without
# its file, stops the build: what the program ships is exactly what the provenance describes.
cmake_minimum_required(VERSION 3.22)
get_filename_component(folder ${PROVENANCE} DIRECTORY)
file(STRINGS ${PROVENANCE} lines ENCODING UTF-8)
set(entries "")
set(arrays "")
set(listed "")
set(index 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^\\| `([^`]+\\.csv)` \\| ([^|]+) \\| ([^|]+) \\| ([0-9a-f]+) \\|$")
    continue()
  endif()
  set(file ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" name)
  string(STRIP "${CMAKE_MATCH_3}" source)
  list(APPEND listed ${file})
  if(NOT EXISTS ${folder}/${file})
    message(FATAL_ERROR "${PROVENANCE} lists ${file}, which is not in ${folder}")
  endif()
  file(READ ${folder}/${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  # 16 bytes to a line keeps the generated file readable for a compiler's messages.
  string(REPEAT "'[^']+'," 16 sixteen)
  string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const char table_${index}[${size}] = {\n    ${bytes}\n};\n")
  string(REPLACE "\\" "\\\\" source "${source}")
  string(REPLACE "\"" "\\\"" source "${source}")
  string(APPEND entries
    "    {\"${name}\", \"${file}\", \"${source}\", std::string_view(table_${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(GLOB present RELATIVE ${folder} ${folder}/*.csv)
foreach(file IN LISTS present)
  if(NOT file IN_LIST listed)
    message(FATAL_ERROR "${folder}/${file} has no row in ${PROVENANCE}")
  endif()
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "${PROVENANCE} lists no table")
endif()

file(WRITE ${OUTPUT}.tmp "// Generated from data/refrigerants by data/embed_tables.cmake; do not edit.
#include \"data/shipped_tables.h\"

#include <array>

namespace coil {

namespace {

${arrays}
const std::array<ShippedTable, ${index}> tables{{
${entries}}};

} // namespace

std::span<const ShippedTable> shipped_tables() {
    return tables;
}

} // namespace coil
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
