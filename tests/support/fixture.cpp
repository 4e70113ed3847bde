#include "tests/support/fixture.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "app/frm_option.h"
#include "app/startup.h"
#include "demo/hooks.h"

void ResetWorld()
{
    Application->Reset();
    ResetRules();
    Startup = ProgramStartup();
    ForgetDemo();
}

void MakeForm(unsigned seed, Prefs prefs)
{
    Startup.loadPrefs = [prefs] {
        for (int i = 0; i < PrefCount; ++i)
            pref[i] = prefs[static_cast<std::size_t>(i)];
    };
    Startup.seed = [seed] { return seed; };
    Application->CreateForm(Form1);
    Application->CreateForm(FrmOption);
}

void WithDialog(const std::function<void()>& inside)
{
    QTimer::singleShot(0, inside);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog was left open";
        FrmOption->SetModalResult(mrCancel);
    });
    watchdog.start(10000);
    Form1->Option1->Click();
}
