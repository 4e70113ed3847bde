#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "platform/qt/peers.h"

namespace {
TApplication theApplication;
}
TApplication* Application = &theApplication;

std::function<void(const std::string&)> MessageHook;

struct TApplication::Peer {
    std::unique_ptr<QApplication> app;
    bool showingException = false;
};

void TApplication::Initialize(int& argc, char** argv)
{
    argv0 = argc > 0 && argv && argv[0] ? argv[0] : "";
    if (peer)
        return;
    // Whole-pixel scaling keeps the picture sharp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    peer = std::make_unique<Peer>();
    peer->app = std::make_unique<QApplication>(argc, argv);
    // The main form's close ends the loop, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Docks and task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PEBBLORAMA_APP_ID));
    // Every window without an icon of its own shows this one, the dialog included.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/icon/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(TForm* f, std::function<void()> clearRef)
{
    if (!mainForm)
        mainForm = f;
    forms.push_back({f, std::move(clearRef)});
}

void TApplication::Run()
{
    for (const auto& o : forms)
        if (o.form->ShowAtStart() && !o.form->Visible())
            o.form->Show();
    if (mainForm && !terminated)
        QApplication::exec();
    DestroyForms();
    // Qt wants its application gone before main returns, not among the static destructors.
    if (peer)
        peer->app.reset();
}

void TApplication::Terminate()
{
    terminated = true;
    QCoreApplication::quit();
}

void TApplication::DestroyForms()
{
    while (!forms.empty()) {
        Owned o = std::move(forms.back());
        forms.pop_back();
        if (o.form == mainForm)
            mainForm = nullptr;
        delete o.form;
        o.clearRef();
    }
}

void TApplication::Reset()
{
    DestroyForms();
    terminated = false;
}

// Runs among the static destructors, when Qt's own may already be gone: whatever Run did not
// destroy is left to the end of the process rather than torn down half-way.
TApplication::~TApplication()
{
    for (auto& o : forms)
        o.clearRef = nullptr;
    forms.clear();
    if (peer)
        (void)peer->app.release();
    (void)peer.release();
}

namespace {
std::string BoxTitle()
{
    TForm* f = Application->MainForm();
    return f ? f->Caption() : Application->ExeName();
}

// Nobody can answer a box on the offscreen platform, or without an application, so the
// text only goes to stderr there.
bool Unattended(const std::string& text)
{
    if (MessageHook) {
        MessageHook(text);
        return true;
    }
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return true;
    }
    return false;
}
}  // namespace

void TApplication::ShowException(const Exception& e)
{
    if (Unattended(e.Message()))
        return;
    // A timer keeps firing under an open box; one box at a time, not a pile of them.
    if (peer->showingException)
        return;
    peer->showingException = true;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(BoxTitle()), QString::fromStdString(e.Message()),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    peer->showingException = false;
}

void ShowMessage(const std::string& text)
{
    if (Unattended(text))
        return;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(BoxTitle()), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void ShowMessageSoon(const std::string& text)
{
    if (Unattended(text))
        return;
    QTimer::singleShot(0, qApp, [text] { ShowMessage(text); });
}
