#include "app/app_state.h"

#include <memory>

namespace {
std::unique_ptr<AppState> state;
}

AppState& appState() {
    if (!state) state.reset(new AppState());
    return *state;
}

void CreateAppState() { state.reset(new AppState()); }

void ReleaseAppState() { state.reset(); }
