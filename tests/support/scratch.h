// A folder of this test process's own for the files its tests make, removed with everything in
// it when the process ends, so that a test that forgets a file leaves nothing behind.
#pragma once
#include <string>

// The folder's path followed by name; the folder is made at the first call.
std::string ScratchPath(const std::string& name);
