list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/window_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_detail.cpp)
