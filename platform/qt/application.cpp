#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/seams.h"
#include "core/texts.h"
#include "platform/language.h"
#include "platform/qt/peers.h"
#include "version.h"

namespace {
TApplication theApplication;
}
TApplication* Application = &theApplication;


struct TApplication::Peer {
    std::unique_ptr<QApplication> app;
    bool showingException = false;
};

namespace {

// The display Qt will try: its -display option, else DISPLAY.
std::string DisplayTried(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    const char* d = std::getenv("DISPLAY");
    return d ? d : "";
}

std::string displayTried;
QtMessageHandler outerHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldMessages;

// While the application object is made: a platform that cannot start is Qt's fatal error, an
// abort with a core dump and advice to reinstall. One line instead, exit code 1; what Qt said
// on the way is only worth showing when it started after all.
void StartingHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, text);
        return;
    }
    if (displayTried.empty())
        std::fprintf(stderr, "pebblorama: %s\n", TR("Main", "the game needs a desktop session, and DISPLAY is not set").c_str());
    else
        std::fprintf(stderr, "pebblorama: %s\n",
                     Fill(TR("Main", "the game needs a desktop session, and the display '%1' cannot be opened"),
                          displayTried).c_str());
    std::fflush(stderr);
    // Not exit(): Qt is half made. What the command line began is undone by at_quick_exit.
    std::quick_exit(1);
}

// Qt's own messages ("The X11 connection broke", a missing runtime folder) speak for the game
// too: each of their lines starts as every line of the game's does, so a player can tell them
// from another program's.
void PrefixedHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stderr, "pebblorama: %s\n", line.toLocal8Bit().constData());
    if (type == QtFatalMsg)
        std::abort();
}

// A key acts in the window it was meant for, and only there. Qt hands every key to the window
// that holds its focus, whichever window the X event was for, so a key another client sends
// to one window (xdotool key --window) would act in another, or in the window it names while
// a window of another program has the focus. And a key held down repeats into whatever window
// has the focus next: Esc held to close How to play, or held in another program's window, would
// go on to quit the game. Such keys are dropped: a key sent by another client acts only in the
// window of ours that has the focus. A popup menu, which takes the keys without the focus, is
// left to Qt.
class TKeyForOneWindow : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const auto kind = e->response_type & 0x7F;
        if (kind == XCB_FOCUS_IN)
            FocusCame(static_cast<const xcb_focus_in_event_t*>(message)->event);
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        // The keyboard's own events come to the window with the X focus; only one sent by
        // another client can name another.
        const bool sent = e->response_type & 0x80;
        QWindow* meant = TopLevel(key->event);
        Down& down = keys[key->detail];
        // The server repeats a held key as a release and a press of the same time.
        const bool repeat = kind == XCB_KEY_PRESS && down.held && released == key->detail && releasedAt == key->time;
        bool drop = false;
        if (kind == XCB_KEY_RELEASE) {
            released = key->detail;
            releasedAt = key->time;
            drop = down.held && down.in != meant;
        } else if (repeat) {
            drop = down.in != meant;
        } else if (!sent) {
            down = {true, meant};
            released = -1;
        }
        if (QApplication::activePopupWidget())
            return false;
        QWindow* focus = TopLevel(QGuiApplication::focusWindow());
        return drop || (sent && meant && meant != focus);
    }

private:
    struct Down {
        bool held = false;
        QPointer<QWindow> in;  // null once that window is gone, or when it went down in another program's
    };

    // The keys held as the focus comes to a window of ours went down elsewhere, unless they went
    // down in ours: their repeats and releases are not ours to act on. The server tells which
    // keys are down now; one let go meanwhile is no longer held.
    void FocusCame(xcb_window_t window)
    {
        if (!TopLevel(window))
            return;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        xcb_query_keymap_reply_t* map = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
        if (!map)
            return;
        for (std::size_t key = 0; key < keys.size(); ++key) {
            const bool down = map->keys[key / 8] & (1u << (key % 8));
            if (!down)
                keys[key] = {};
            else if (!keys[key].held)
                keys[key] = {true, nullptr};
        }
        std::free(map);
    }
    std::array<Down, 256> keys;
    int released = -1;
    xcb_timestamp_t releasedAt = 0;

    static QWindow* TopLevel(QWindow* w)
    {
        while (w && w->parent())
            w = w->parent();
        return w;
    }
    // Our window with this X id, if any; windows not made yet have none.
    static QWindow* TopLevel(xcb_window_t id)
    {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && w->winId() == id)
                return TopLevel(w);
        return nullptr;
    }
};

void KeysForOneWindow()
{
    static TKeyForOneWindow* filter = nullptr;
    if (filter || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    filter = new TKeyForOneWindow;
    qApp->installNativeEventFilter(filter);
}

}  // namespace

void TApplication::Initialize(int& argc, char** argv)
{
    argv0 = argc > 0 && argv && argv[0] ? argv[0] : "";
    if (peer)
        return;
    // Whole-pixel scaling keeps the picture sharp on high-DPI screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    peer = std::make_unique<Peer>();
    displayTried = DisplayTried(argc, argv);
    outerHandler = qInstallMessageHandler(StartingHandler);
    peer->app = std::make_unique<QApplication>(argc, argv);
    // A handler of a test's own stays; Qt's default is known by installing none.
    qInstallMessageHandler(nullptr);
    const QtMessageHandler qtDefault = qInstallMessageHandler(outerHandler);
    if (!outerHandler || outerHandler == qtDefault)
        qInstallMessageHandler(PrefixedHandler);
    for (const auto& [type, text] : heldMessages)
        qt_message_output(type, QMessageLogContext(), text);
    heldMessages.clear();
    KeysForOneWindow();
    // Qt's own buttons and menus speak the language chosen before.
    InstallToolkitLanguage();
    // The main form's close ends the loop, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Docks and task bars match the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));
    // Every window without an icon of its own shows this one, the dialog included.
    QIcon icon;
    for (const int size : IconSizes)
        icon.addFile(QStringLiteral(":/assets/icon/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(TForm* f, std::function<void()> clearRef)
{
    if (!mainForm)
        mainForm = f;
    forms.push_back({f, std::move(clearRef)});
}

namespace {

int signalPipe[2] = {-1, -1};
bool looping = false;

// Only what is safe in a handler: one byte into the pipe, the rest happens in the event loop.
void OnSignal(int)
{
    const int saved = errno;
    const char b = 1;
    (void)!write(signalPipe[1], &b, 1);
    errno = saved;
}

// Ending the session (TERM, HUP) or Ctrl+C (INT) closes the main window as Quit does. Before
// the event loop, only the box of a start that failed can be open: it goes, and the program
// ends with that start's exit code.
void CloseOnSignals()
{
    static bool installed = false;
    if (installed)
        return;
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    installed = true;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buf[16];
        while (read(signalPipe[0], buf, sizeof buf) > 0) {
        }
        if (!looping)
            QCoreApplication::exit(1);
        else if (TForm* f = Application->MainForm())
            f->Close();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // A signal ignored from the start (nohup, a background job of a script) stays ignored.
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction was {};
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler != SIG_IGN)
            sigaction(sig, &sa, nullptr);
    }
}

// The X server gone, Qt ends the program from inside the event loop with exit(); the record
// is whole in memory, so the main window's close handler still saves it.
void CloseOnToolkitExit()
{
    if (!looping)
        return;
    looping = false;
    TForm* f = Application->MainForm();
    if (!f || !f->OnClose)
        return;
    try {
        TCloseAction action = caHide;
        f->OnClose(f, action);
    } catch (...) {
    }
}

// Another X client may destroy the main window (xkill's kin, a misbehaving tool): Qt goes on
// without it, so the window is closed as the window system's close would, settings saved.
class TWindowGone : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!looping || type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        TForm* f = Application->MainForm();
        if (!f || !f->Peer() || !f->Peer()->widget)
            return false;
        const auto* gone = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (gone->window != f->Peer()->widget->internalWinId())
            return false;
        // Not from inside Qt's own handling of the event.
        QTimer::singleShot(0, qApp, [] {
            if (TForm* main = Application->MainForm(); main && looping)
                main->Close();
        });
        return false;
    }
};

void CloseOnWindowGone()
{
    static TWindowGone* filter = nullptr;
    if (filter || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    filter = new TWindowGone;
    qApp->installNativeEventFilter(filter);
}

}  // namespace

void TApplication::Run()
{
    for (const auto& o : forms)
        if (o.form->ShowAtStart() && !o.form->Visible())
            o.form->Show();
    if (mainForm && !terminated) {
        static const bool registered = std::atexit(CloseOnToolkitExit) == 0;
        (void)registered;
        CloseOnSignals();
        CloseOnWindowGone();
        looping = true;
        QApplication::exec();
        looping = false;
    }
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
    exitCode = 0;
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
// As the main window is captioned, whatever name the program was started by.
std::string BoxTitle() { return "Pebblorama"; }

// Nobody can answer a box on the offscreen platform, or without an application, so the
// text only goes to stderr there.
bool Unattended(const std::string& text)
{
    if (Seams.message) {
        Seams.message(text);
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
    // Before the event loop this is the box of a start that failed; a signal ends it.
    if (!looping)
        CloseOnSignals();
    const TFocusReturn focus;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(BoxTitle()), QString::fromStdString(e.Message()),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    peer->showingException = false;
}

void ShowMessage(const std::string& text)
{
    if (Unattended(text))
        return;
    const TFocusReturn focus;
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
