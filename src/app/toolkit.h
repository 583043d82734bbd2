// The control operations every view uses: one thin layer over the common
// controls, one part per control kind. Indexes count from 0; -1 means none.
// Texts are GBK std::strings.
//
// Making a list row or tree item current from the program raises the same
// selection event as a user's click, and only when it actually changes: the
// controls send LVN_ITEMCHANGED / TVN_SELCHANGED synchronously, and the main
// window dispatches them (IsRowBecomingCurrent) to the views' handlers.
#pragma once
#include "app/clipboard.h"
#include "app/image_lists.h"
#include "app/list_view.h"
#include "app/menu_items.h"
#include "app/status_bar.h"
#include "app/tab_control.h"
#include "app/toolbar.h"
#include "app/tree_view.h"
#include "app/window_basics.h"
