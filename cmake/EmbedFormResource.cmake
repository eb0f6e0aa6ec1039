# Script mode: IN, OUT, CLASS. Writes a C++ file that registers the description text.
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
  "const bool kRegistered = Nuv::RegisterFormResource(\"${CLASS}\",\n"
  "    std::string_view(reinterpret_cast<const char*>(kData), sizeof(kData) - 1));\n"
  "}\n")
