// The three values that live for the whole run; everything else the program
// knows is held by its controls.
#pragma once
#include <cstdint>
#include <vector>

struct LastShowState {
    std::uint32_t zoomed = 0;   // IsZoomed after the last "最大化" click
    std::uint32_t iconic = 0;   // IsIconic after the last "最小化" click
};

struct AppState {
    std::vector<std::int32_t> parentItems;  // tree items whose window had children
    bool sortAscending = false;             // direction of the next header-click sort
    LastShowState lastShowState;
};

// Created by start-up before the main window exists, reset when the program ends.
AppState& appState();
void CreateAppState();
void ReleaseAppState();
