# nuv_add_form_resource(<target> <description file> <form class name>)
# Turns a form description into a source file that links it into the program, so the
# form's constructor finds it by class name at run time.
function(nuv_add_form_resource target file class)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${class}_resource.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DCLASS=${class}
            -P ${NUV_FORM_RESOURCE_SCRIPT}
    DEPENDS "${abs}" ${NUV_FORM_RESOURCE_SCRIPT}
    COMMENT "Form resource ${class}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
set(NUV_FORM_RESOURCE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFormResource.cmake CACHE INTERNAL "")
