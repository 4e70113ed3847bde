// The driver in the real main window, offscreen.
#include <cstdlib>

#include "app/form1.h"
#include "app/frm_option.h"
#include "app/startup.h"
#include "tools/replay/place.h"

void StartPlace(int argc, char** argv, const TStartup& from)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize(argc, argv);
    Startup = from;
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
}

// Without Quit: the close event, which would write the settings file, never fires.
void EndPlace() { Application->DestroyForms(); }
