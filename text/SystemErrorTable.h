#pragma once

// The running system's table of error causes (SystemErrorPosix.cpp or SystemErrorWin32.cpp):
// the Italian cause of error number `number` in UTF-8, or null when the table has none.
namespace SystemError {
const char *causeOf(int number);
} // namespace SystemError
