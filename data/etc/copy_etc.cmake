# Copies the data-table files beside the programs, where the data and
# tables screens look for them (the data file's own directory).
file(GLOB vlm_etc_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.etc)
set(vlm_etc_outputs)
foreach(etc ${vlm_etc_files})
  get_filename_component(etc_name ${etc} NAME)
  add_custom_command(
    OUTPUT ${VLM_BIN_DIR}/${etc_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${etc} ${VLM_BIN_DIR}/${etc_name}
    DEPENDS ${etc}
    VERBATIM)
  list(APPEND vlm_etc_outputs ${VLM_BIN_DIR}/${etc_name})
endforeach()
add_custom_target(etcfiles ALL DEPENDS ${vlm_etc_outputs})
