// Binding at run time: a function that not every supported Windows has is
// looked up in its module when first needed, and used only where it exists.
#pragma once
#include <windows.h>

// Sets `slot` to the function `name` of `module`; nullptr when the module is
// not there or does not have it.
template <typename F>
void Bind(F& slot, HMODULE module, const char* name) {
    slot = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
