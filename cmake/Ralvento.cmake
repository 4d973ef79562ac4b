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

# Sources compiled in batches share one translation unit: a helper of one
# file (in an anonymous namespace) meets those of the others. Two of one name
# either fail the build or, with other parameters, quietly overload each
# other. So every name a source declares at the start of a line (classes,
# structs, free functions, constants) is unique among the sources of a
# batched target; class members (clsX::Name) do not count.
# ralvento_eindeutige_namen(<what> <sources...>)
function(ralvento_eindeutige_namen _was)
  set(_namen)
  set(_orte)
  foreach(_quelle IN LISTS ARGN)
    if(NOT _quelle MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH _datei ${CMAKE_SOURCE_DIR} ${_quelle})
    file(STRINGS ${_quelle} _zeilen REGEX "^(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[^;]*$")
    file(STRINGS ${_quelle} _erklaerungen
         REGEX "^[A-Za-z_][A-Za-z_0-9:<>,*& ]*[ *&][A-Za-z_][A-Za-z_0-9]*[ ]*[=({[]")
    foreach(_zeile IN LISTS _erklaerungen)
      if(NOT _zeile MATCHES "^(return|if|for|while|switch|else|namespace|using|template|static_assert|RALVENTO_TEST_MAIN|Q_[A-Z_]+)[ (]")
        list(APPEND _zeilen "${_zeile}")
      endif()
    endforeach()
    set(_hier)
    foreach(_zeile IN LISTS _zeilen)
      if(_zeile MATCHES "^(class|struct)[ \t]+([A-Za-z_][A-Za-z_0-9]*)")
        set(_name ${CMAKE_MATCH_2})
      else()
        string(REGEX REPLACE "^[A-Za-z_][A-Za-z_0-9:<>,*& ]*[ *&]([A-Za-z_][A-Za-z_0-9]*)[ ]*[=({[].*$" "\\1" _name "${_zeile}")
      endif()
      if(_name STREQUAL "" OR _name IN_LIST _hier)
        continue()
      endif()
      list(APPEND _hier ${_name})
      list(FIND _namen "${_name}" _stelle)
      if(_stelle GREATER -1)
        list(GET _orte ${_stelle} _ort)
        message(FATAL_ERROR "${_datei}: der Name ${_name} steht auch in ${_ort}, und beide werden in ${_was} "
                            "gemeinsam übersetzt; einer braucht einen anderen Namen.")
      endif()
      list(APPEND _namen ${_name})
      list(APPEND _orte ${_datei})
    endforeach()
  endforeach()
endfunction()

# Unity builds: the sources of a large target are compiled in batches of 16,
# so the Qt headers are read once per batch instead of once per file (see
# ralvento_eindeutige_namen). -DRALVENTO_UNITY=OFF compiles file by file.
option(RALVENTO_UNITY "Quellen in Stapeln übersetzen (unity build)" ON)
function(ralvento_stapel _ziel)
  if(RALVENTO_UNITY)
    set_target_properties(${_ziel} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  # Checked when all sources are known: at the end of the configuration.
  # (A deferred call reads its arguments late: the name goes in as text.)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL ralvento_stapel_pruefen [[${_ziel}]])")
endfunction()
function(ralvento_stapel_pruefen _ziel)
  get_target_property(_quellen ${_ziel} SOURCES)
  get_target_property(_ordner ${_ziel} SOURCE_DIR)
  set(_pfade)
  foreach(_q IN LISTS _quellen)
    get_filename_component(_q ${_q} ABSOLUTE BASE_DIR ${_ordner})
    list(APPEND _pfade ${_q})
  endforeach()
  ralvento_eindeutige_namen(${_ziel} ${_pfade})
endfunction()
