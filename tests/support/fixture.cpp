/*
 * Drives the real forms from tests by replacing start-up's hooks and by queueing work for the
 * event loop. ResetWorld puts Startup back, MakeForm swaps in its own settings and seed before it
 * creates the forms, and WithDialog needs both of them. A modal window holds up the code that
 * opens it, so the two dialog helpers start their timers first and open last.
 */
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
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
    // Both hooks capture by value, because Startup keeps them after MakeForm has returned.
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

void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
{
    bool ran = false;
    // Looks without waiting, so that `open` may take its own steps meanwhile (a menu first).
    QTimer up;
    QObject::connect(&up, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before `inside` runs: an event loop started there would fire this timer
            // again and enter `inside` twice.
            up.stop();
            ran = true;
            inside(w);
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the modal window was left open";
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    up.start(5);
    watchdog.start(10000);
    open();
    EXPECT_TRUE(ran) << "no modal window opened";
}
