// Loaded modules: the program itself and the shared objects LoadLibrary
// loads from the module folder.
#pragma once

#include <windows.h>

#include <string>

namespace plmr::kernel {

struct Module {
    std::string path; // full file name
    std::string name; // lower case, without folder and extension
    void* library = nullptr;
    int references = 1;
    bool program = false;
};

Module* moduleFromHandle(HINSTANCE hinst);

} // namespace plmr::kernel
