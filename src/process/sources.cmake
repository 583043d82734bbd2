list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/protected_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/property_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peb_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kill_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/action_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wow64_paths.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/process_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_reads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auto_refresh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_detail.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/native_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/running_processes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_parameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_properties.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/process_suspend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_kill_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_menu.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/module_finder.cpp)
