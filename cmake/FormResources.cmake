# nuv_add_form_resource(<target> <description file> <form class name>)
# Turns a form description into a source file that links it into the program, so the
# form's constructor finds it by class name at run time. The target may be a program, a
# shared, object or static library; a static library's registration is kept by every
# program that links it.
function(nuv_add_form_resource target file class)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${class}_resource.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DCLASS=${class}
            -P ${NUV_FORM_RESOURCE_SCRIPT}
    DEPENDS "${abs}" ${NUV_FORM_RESOURCE_SCRIPT}
    COMMENT "Form resource ${class}")
  target_sources(${target} PRIVATE "${out}")
  # In a static library nothing refers to the registration, so the linker would leave it
  # in the archive: every program that links the library asks for its symbol by name.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    if(APPLE)
      target_link_options(${target} INTERFACE "LINKER:-u,_nuv_form_resource_${class}")
    else()
      target_link_options(${target} INTERFACE "LINKER:-u,nuv_form_resource_${class}")
    endif()
  endif()
endfunction()
set(NUV_FORM_RESOURCE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFormResource.cmake CACHE INTERNAL "")
