// Where a demo meets the main window: its handlers, and the moment the windows stand.
#pragma once
#include "app/startup.h"
#include "platform/forms.h"

// The main window's handlers: recorded or played while a demo records or plays, else as bound.
THandlerResolver DemoHandlers(THandlerResolver bound);

// The start-up a recording or a demo makes of the one given; the one given otherwise.
TStartup DemoStartup(TStartup given);

// Once both windows are built, before the event loop.
void DemoStart();

// Once the event loop has ended: a recording goes in place.
void DemoEnd();

// Ends a recording or a demo and forgets it, as before start-up: for tests, which start many
// in one process.
void ForgetDemo();
