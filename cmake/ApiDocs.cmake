# make api-docs: the HTML reference of the installed headers, in <build>/api-docs/html.
# Fails when a public class, property or event has no doc comment, and on any Doxygen warning.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  add_custom_target(api-docs
    COMMAND ${CMAKE_COMMAND} -E echo "api-docs: doxygen not found (scripts/install-deps.sh installs it)"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
# The same set of headers the install rule copies.
include(${CMAKE_CURRENT_LIST_DIR}/PublicHeaders.cmake)
nuv_public_headers(NUV_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR})
list(TRANSFORM NUV_PUBLIC_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/src/)
set(NUV_API_DOCS_DIR ${CMAKE_CURRENT_BINARY_DIR}/api-docs)
list(JOIN NUV_PUBLIC_HEADERS " \\\n                         " NUV_API_DOCS_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${NUV_API_DOCS_DIR}/Doxyfile @ONLY)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
add_custom_target(api-docs
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-api-docs.py --root ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${NUV_API_DOCS_DIR}/html
  COMMAND ${DOXYGEN_EXECUTABLE} ${NUV_API_DOCS_DIR}/Doxyfile
  COMMAND ${CMAKE_COMMAND} -E echo "api-docs: ${NUV_API_DOCS_DIR}/html/index.html"
  WORKING_DIRECTORY ${NUV_API_DOCS_DIR}
  COMMENT "API reference (Doxygen)"
  VERBATIM)
