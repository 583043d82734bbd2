list(APPEND TW_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/window_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/find_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_detail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_highlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_owner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_more.cpp)
list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/style_decoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect_text.cpp)
list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tree_text.cpp)
list(APPEND TW_PURE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/window_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/more_rows.cpp)
