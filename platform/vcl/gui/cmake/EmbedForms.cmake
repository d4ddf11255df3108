# vcl_embed_forms(<target> <folder>): builds every <folder>/*.dfm into <target>, registered
# with TFormResources under its unit name (the file name without .dfm), so the program
# needs no form files at run time.
function(vcl_embed_forms target folder)
  set(VCL_EMBED_SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFormsScript.cmake)
  file(GLOB forms CONFIGURE_DEPENDS ${folder}/*.dfm)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFORMS=${forms}" -P ${VCL_EMBED_SCRIPT}
    DEPENDS ${forms} ${VCL_EMBED_SCRIPT}
    COMMENT "Embedding the form files of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
