// The tests of a folder are one program; run under the name of one of its files (the link the
// build makes beside it), it runs the cases of that file alone.
#pragma once

// After InitGoogleTest: narrows --gtest_filter to the cases of the file named as the program
// is named, within what the filter already allowed. Under any other name, every case runs.
// Stops the program when a case is in it twice.
void OnlyTheFileNamed(const char* program);
