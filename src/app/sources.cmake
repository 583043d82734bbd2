list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi_scale.cpp)
list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/os_family.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_basics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chinese_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dpi_change.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_routing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/restart_elevated.cpp
  ${CMAKE_CURRENT_LIST_DIR}/column_sort.cpp)
list(APPEND TW_RESOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tarnwick.rc)
list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sort_order.cpp)
