#pragma once

namespace Corvalla {

// Prepares the process as the program runs: its name, the process-wide formats and the Italian
// translations of the toolkit's own texts. Called once a Qt application object exists; a second
// call does nothing more.
void initProcess();

} // namespace Corvalla
