// Builds the real main window offscreen, with settings and seed given by the test, and puts
// everything back before each test.
#pragma once

#include <functional>

class QWidget;

#include "app/form1.h"
#include "app/startup.h"
#include "core/state.h"
#include "tests/support/rules_fixture.h"

// Constructs Form1 (and FrmOption) as start-up does, but with these settings instead of the
// file's and this seed instead of the clock.
void MakeForm(unsigned seed = 1, Prefs prefs = DefaultTestPrefs);

// The process as it was before the first test: no windows (with them go the sheet and the
// surfaces), the rules put back (ResetRules: the game state zero, the map freed, every seam as
// the program has it), the start-up as the program has it, no recording or demo. Runs before
// every test.
void ResetWorld();

// Chooses Option from the menu and runs `inside` once the dialog is open. `inside` must
// close it; a dialog left open is cancelled after a while so that the test fails, not hangs.
void WithDialog(const std::function<void()>& inside);

// Runs `open`, which shows a modal window (the help, the About box), and `inside` with that
// window once it is up. `inside` must close it; a window left open is closed after a while so
// that the test fails, not hangs.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside);
