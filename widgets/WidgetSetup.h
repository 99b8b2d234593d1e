#pragma once

namespace Corvalla {

// Prepares the process and its widgets as the program runs them: what initProcess() does, then
// the window caption without the program's name, the keyboard and screen-reader access of every
// window, the program's font, and a program that does not end when its last window is hidden.
void initWidgets();

} // namespace Corvalla
