list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_state.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/os_family.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolkit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/column_sort.cpp)
list(APPEND TW_RESOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tarnwick.rc)
