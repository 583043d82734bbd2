/*
 * Defines the single global Ui, its handles all starting null.
 */
#include "app/ui.h"

Ui ui;
