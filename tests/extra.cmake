add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/harness ${CMAKE_CURRENT_BINARY_DIR}/harness)
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/valgrind ${CMAKE_CURRENT_BINARY_DIR}/valgrind)
