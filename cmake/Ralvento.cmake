# Collects the sources of one subsystem folder: the folder itself goes into the
# model library, its ui/ folder into the window library.
function(ralvento_subsystem)
  file(GLOB _modell CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _fenster CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(ARGN)
    list(REMOVE_ITEM _modell ${ARGN})
  endif()
  if(_modell)
    target_sources(ralvento_model PRIVATE ${_modell})
  endif()
  if(_fenster)
    target_sources(ralvento_ui PRIVATE ${_fenster})
  endif()
endfunction()
