# Script mode: IN, OUT, CLASS. Writes a C++ file that registers the description text.
# Run by nuv_add_form_resource in a CMake build and by the nuv_form_resource command
# otherwise, so both write the same file.
foreach(var IN ITEMS IN OUT CLASS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "nuv_form_resource: ${var} is not given (-DIN=<description> -DCLASS=<form class> -DOUT=<source file>)")
  endif()
endforeach()
# Relative to the working directory, as a command's arguments are.
get_filename_component(IN "${IN}" ABSOLUTE)
get_filename_component(OUT "${OUT}" ABSOLUTE)
# The name is written into the generated source as a string literal.
if(NOT CLASS MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
  message(FATAL_ERROR "nuv_form_resource: '${CLASS}' is not a class name")
endif()
if(NOT EXISTS "${IN}" OR IS_DIRECTORY "${IN}")
  message(FATAL_ERROR "nuv_form_resource: cannot read the description ${IN}")
endif()
file(READ "${IN}" content HEX)
string(LENGTH "${content}" hexlen)
set(bytes "")
if(hexlen GREATER 0)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
endif()
file(WRITE "${OUT}" "// Generated from ${IN}; do not edit.\n"
  "#include <nuvcontrols/streaming/FormResources.h>\n"
  "namespace {\n"
  "const unsigned char kData[] = {${bytes} 0};\n"
  "}\n"
  "// Named, so that a program linking a static library with this file can ask for it.\n"
  "extern \"C\" {\n"
  "extern const bool nuv_form_resource_${CLASS};\n"
  "const bool nuv_form_resource_${CLASS} = Nuv::RegisterFormResource(\"${CLASS}\",\n"
  "    std::string_view(reinterpret_cast<const char*>(kData), sizeof(kData) - 1));\n"
  "}\n")
