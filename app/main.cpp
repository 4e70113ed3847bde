// Program entry: the command line, the two windows, the event loop, and the last word on any
// exception, which ends the program with exit code 1.
#include <cstdio>
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/demo_options.h"
#include "app/form1.h"
#include "app/frm_option.h"
#include "app/startup.h"
#include "core/state.h"
#include "core/texts.h"
#include "demo/hooks.h"
#include "demo/kept.h"
#include "demo/play.h"
#include "demo/record.h"
#include "platform/exception_message.h"
#include "platform/language.h"
#include "platform/printable.h"

int main(int argc, char** argv)
{
    const char* command = argc > 0 && argv[0] ? argv[0] : "pebblorama";
    // The desktop's language, before anything is said.
    ChooseLanguage(LanguageFromEnvironment());
    try {
        try {
            // Before the application object: help, version and mistakes need no display.
            if (const int code = HandleCommandLine(argc, argv); code >= 0)
                return code;
            if (const int code = StartDemoFromCommandLine(CommandLine, command); code >= 0)
                return code;
            Application->Initialize(argc, argv);
            // A demo played from the command line is never kept nor entered; a run recorded with
            // --record continues a game as any start does, but leaves none of its own to continue.
            const std::string data = DataFolder(command);
            SetDataFolder(data);
            if (!Playing()) {
                // Said once, now: each game would fail to be kept without a word.
                if (const std::string problem = DataFolderProblem(data); !problem.empty())
                    std::fprintf(stderr, "pebblorama: no game is kept: %s\n", problem.c_str());
                else
                    KeepGames(!Recording());
            }
            Startup = DemoStartup(ProgramStartup());
            Application->CreateForm(Form1);
            Application->CreateForm(FrmOption);
            Form1->TakeUpInterruptedGame();
            DemoStart(DemoWindow(Form1));
            Application->Run();
            DemoEnd();
            return Application->ExitCode();
        } catch (...) {
            const std::string message = ExceptionMessage(std::current_exception());
            // A run that ends by itself has nobody to click a box: one line, and the exit code.
            if (CommandLine.Has("exit-at-end")) {
                std::fprintf(stderr, "pebblorama: %s\n",
                             message.empty() ? TR("Main", "the game could not start").c_str()
                                             : Printable(message).c_str());
                return 1;
            }
            Application->ShowException(Exception(message));
        }
    } catch (...) {
        // Showing the message failed too; it is a failure all the same.
    }
    return 1;
}
