#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/peers.h"

QWidget* ClientOf(TComponent* owner)
{
    for (TComponent* c = owner; c; c = c->Owner())
        if (auto* f = dynamic_cast<TForm*>(c))
            return f->Peer() ? static_cast<TFormPeer*>(f->Peer())->window->client : nullptr;
    return nullptr;
}

namespace {
// The first paint box of a form: the view a strip above a scrolled client area shows from, and
// the one the window's keys go to.
TPaintBox* ViewOf(const TForm* form)
{
    for (TComponent* c : form->Components())
        if (auto* box = dynamic_cast<TPaintBox*>(c))
            return box;
    return nullptr;
}

// The player turned away: told once the focus has settled, as it passes between windows of
// ours through none of them. A modal window of ours stands the game still by itself.
void TurnedAway(TFormWindow* w)
{
    QTimer::singleShot(0, w, [w] {
        if (w->isVisible() && w->form->OnDeactivate && !QApplication::activeModalWidget() &&
            (w->isMinimized() || QGuiApplication::applicationState() != Qt::ApplicationActive))
            Guarded([w] { w->form->OnDeactivate(w->form); });
    });
}
}  // namespace

TFormWindow::TFormWindow(TForm* f) : form(f)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            TurnedAway(this);
    });
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The window is exactly menu bar plus client area; the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
    client = new QWidget(this);
    client->setFixedSize(0, 0);
    box->addWidget(client);
    // A screen that shrinks (xrandr, a monitor unplugged, a panel added) or grows fits the
    // window again, as its start did; a window that still fits whole stays where it is.
    const auto refit = [this] {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (isVisible() && screen && (scroller || !screen->availableGeometry().contains(frameGeometry())))
            Refit();
    };
    const auto follow = [this, refit](QScreen* screen) {
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this, refit);
    };
    follow(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [follow, refit](QScreen* screen) {
        follow(screen);
        refit();
    });
}

namespace {
// A step of the wheel or an arrow key: one cell of the game's view; a notch is three steps.
constexpr int Step = 24;
constexpr int StepsPerNotch = 3;
}  // namespace

TScroller::TScroller(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    horizontalScrollBar()->setSingleStep(Step);
    verticalScrollBar()->setSingleStep(Step);
}

void TScroller::wheelEvent(QWheelEvent* e)
{
    // Touchpads report pixels; a wheel reports eighths of a degree, 120 a notch.
    QPoint d = e->pixelDelta();
    if (d.isNull())
        d = e->angleDelta() * (StepsPerNotch * Step) / 120;
    if ((e->modifiers() & Qt::ShiftModifier) && d.x() == 0)
        d = QPoint(d.y(), 0);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
    e->accept();
}

// Page Up/Down as every scroll area has them; Home and End go to the top and the bottom, with
// Ctrl to the corners. The arrows too, unless the view takes keys: they move its cursor, which
// the view follows. Any other key goes on to the window.
void TScroller::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
        if (const auto* w = dynamic_cast<const TFormWindow*>(window()))
            if (const TPaintBox* view = ViewOf(w->form); view && view->OnKeyDown) {
                e->ignore();
                return;
            }
    const bool corner = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        const bool home = e->key() == Qt::Key_Home;
        verticalScrollBar()->setValue(home ? 0 : verticalScrollBar()->maximum());
        if (corner)
            horizontalScrollBar()->setValue(home ? 0 : horizontalScrollBar()->maximum());
        e->accept();
        return;
    }
    QScrollArea::keyPressEvent(e);
}

namespace {
// The frame the window manager has drawn around the window: none before it is shown, or
// without a window manager.
QMargins FrameAround(const QWidget* w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}
}  // namespace

void TFormWindow::FitToScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize need(form->ClientWidth(), form->ClientHeight());
    // A hidden window counts with the frame it had last; the menu bar is above the client area.
    if (isVisible())
        frame = FrameAround(this);
    const int barHeight = bar ? bar->sizeHint().height() : 0;
    QSize room = screen->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) -
                 QSize(0, barHeight);
    auto* box = static_cast<QVBoxLayout*>(layout());
    if (need.width() <= room.width() && need.height() <= room.height()) {
        delete strip;
        strip = nullptr;
        if (scroller) {
            scroller->takeWidget();
            // The layout hands back the item it held the old widget in.
            delete box->replaceWidget(scroller, client);
            client->show();
            delete scroller;
            scroller = nullptr;
        }
        return;
    }
    if (!scroller) {
        scroller = new TScroller(this);
        delete box->replaceWidget(client, scroller);
        scroller->setWidget(client);
        // Made while the window shows (a screen that shrank): a new child shows only when told.
        if (isVisible()) {
            client->show();
            scroller->show();
        }
    }
    TPaintBox* view = ViewOf(form);
    if (view && !strip) {
        strip = new TTopRow(view, scroller);
        for (QScrollBar* scrollBar : {scroller->horizontalScrollBar(), scroller->verticalScrollBar()})
            connect(scrollBar, &QScrollBar::valueChanged, strip, [s = strip] { s->Follow(); });
    }
    // A bar along one edge takes room from the other direction and may call for the second bar.
    const int extent = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    bool across = need.width() > room.width(), down = need.height() > room.height();
    down = down || (across && need.height() + extent > room.height());
    across = across || (down && need.width() + extent > room.width());
    scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setFixedSize(std::max(1, std::min(need.width() + (down ? extent : 0), room.width())),
                           std::max(1, std::min(need.height() + (across ? extent : 0), room.height())));
    if (strip)
        strip->Follow();
}

// The window manager frames a window only after it is shown, and may change the frame later:
// the window is fitted (and centred, when it is a centred form) again whenever the frame it was
// fitted with turns out wrong.
bool TFormWindow::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    // The keys held go up in the window that has the focus now, whichever it is.
    if (e->type() == QEvent::WindowDeactivate) {
        held.clear();
        released.reset();
    }
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        TurnedAway(this);
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && isVisible() && !refitDue &&
        FrameAround(this) != frame) {
        refitDue = true;
        QTimer::singleShot(0, this, [this] {
            refitDue = false;
            if (isVisible() && FrameAround(this) != frame)
                Refit();
        });
    }
    return result;
}

namespace {
// A key as the toolkit numbers it, as shortcuts are stored.
int KeyCode(const QKeyEvent* e)
{
    const int key = e->key();
    return key >= 0x01000000 ? 0x1000 | (key & 0xFFF) : key;
}

TShiftState ShiftOf(const QKeyEvent* e) { return ShiftOfModifiers(e->modifiers()); }
}  // namespace

// The X server repeats a held key as a release and a press stamped with the same time. Qt calls
// both a repeat when it finds the press queued behind the release, but its reading thread may
// not have queued the press yet: both then come as real ones, the release first. The press
// tells: one of the key last released, stamped with that release's time, is its repeat, and the
// key never went up. (Time 0 is no server's: an event the program made itself.)
void TFormWindow::keyPressEvent(QKeyEvent* e)
{
    TPaintBox* view = ViewOf(form);
    int key = KeyCode(e);
    const bool resumed = released && released->key == key && e->timestamp() != 0 && released->time == e->timestamp();
    const bool repeat = e->isAutoRepeat() || resumed;
    if ((!repeat || (resumed && released->held)) && std::find(held.begin(), held.end(), key) == held.end())
        held.push_back(key);
    released.reset();
    TShiftState shift = ShiftOf(e);
    if (repeat)
        shift.Bits |= ssRepeat;
    if (view && view->OnKeyDown)
        Guarded([&] { view->OnKeyDown(view, key, shift); });
    if (key == 0)
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TFormWindow::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat()) {
        const int key = KeyCode(e);
        const auto at = std::find(held.begin(), held.end(), key);
        released = TReleased{key, e->timestamp(), at != held.end()};
        if (at != held.end())
            held.erase(at);
    }
    QWidget::keyReleaseEvent(e);
}

void TFormWindow::closeEvent(QCloseEvent* e)
{
    if (form->CloseRequested())
        e->accept();
    else
        e->ignore();
}

namespace {

TFormWindow* WindowOf(const TForm* f)
{
    return static_cast<TFormPeer*>(f->Peer())->window;
}

QKeyCombination Key(int code, Qt::KeyboardModifiers mods)
{
    return QKeyCombination(mods, static_cast<Qt::Key>(code));
}

}  // namespace

QKeyCombination KeyFromShortCut(int value)
{
    Qt::KeyboardModifiers mods;
    if (value & 0x2000)
        mods |= Qt::ShiftModifier;
    if (value & 0x4000)
        mods |= Qt::ControlModifier;
    if (value & 0x8000)
        mods |= Qt::AltModifier;
    const int key = value & 0x1FFF;
    // Special keys are numbered from 0x1000 here and from 0x01000000 in Qt, in the same order.
    return Key(key >= 0x1000 ? 0x01000000 | (key & 0xFFF) : key, mods);
}

TForm::TForm(TComponent* owner, const std::string& layoutName, const THandlerResolver& handlers) : TComponent(owner)
{
    auto* w = new TFormWindow(this);
    peer = std::make_unique<TFormPeer>(w);
    LoadLayout(*this, layoutName, handlers);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& c)
{
    caption = c;
    WindowOf(this)->setWindowTitle(QString::fromStdString(c));
}

void TForm::SetClientWidth(int w)
{
    clientWidth = std::max(w, 0);
    WindowOf(this)->client->setFixedWidth(clientWidth);
}

void TForm::SetClientHeight(int h)
{
    clientHeight = std::max(h, 0);
    WindowOf(this)->client->setFixedHeight(clientHeight);
}

bool TForm::Visible() const
{
    return WindowOf(this)->isVisible();
}

namespace {
// Centres the window's frame; before the first show the frame is not known yet, so the
// window is centred once before and corrected once after. A frame larger than the screen's
// free area starts at its top-left corner, so that the menu stays within reach.
void Centre(QWidget* w)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    const QPoint offset = w->pos() - frame.topLeft();
    w->move(area.x() + std::max(0, (area.width() - frame.width()) / 2) + offset.x(),
            area.y() + std::max(0, (area.height() - frame.height()) / 2) + offset.y());
}
}  // namespace

void TFormWindow::Refit()
{
    FitToScreen();
    layout()->activate();
    adjustSize();
    if (form->Position() == poScreenCenter)
        Centre(this);
}

// A centred form is centred at every showing, wherever it was left the time before.
void TForm::Show()
{
    TFormWindow* w = WindowOf(this);
    w->FitToScreen();
    if (position == poScreenCenter) {
        w->layout()->activate();
        w->adjustSize();
        Centre(w);
    }
    w->show();
    // Without a window manager the frame is known now; with one, once it has framed the window.
    if (FrameAround(w) != w->frame)
        w->Refit();
    w->raise();
    w->activateWindow();
    // The layout's first field has the focus at every showing, wherever it was left before,
    // with its text selected as tabbing into it does: typing replaces the value.
    if (activeControl && activeControl->Peer() && activeControl->Peer()->widget) {
        QWidget* first = activeControl->Peer()->widget;
        first->setFocus(Qt::ActiveWindowFocusReason);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(first))
            spin->selectAll();
    }
}

void TForm::Hide()
{
    WindowOf(this)->hide();
}

void TForm::Close()
{
    WindowOf(this)->close();
}

bool TForm::CloseRequested()
{
    TCloseAction action = caHide;
    // A failing handler must not lock the window open: the close goes on.
    if (OnClose)
        Guarded([&] { OnClose(this, action); });
    if (action == caNone)
        return false;
    TFormWindow* w = WindowOf(this);
    if (w->modalLoop) {
        if (modalResult == mrNone)
            modalResult = mrCancel;
        w->modalLoop->quit();
    }
    if (this == Application->MainForm())
        Application->Terminate();
    return true;
}

namespace {
// Whether a window manager runs on the display: it names itself on the root window.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    static constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    bool runs = false;
    if (atom->atom != XCB_ATOM_NONE)
        if (xcb_get_property_reply_t* p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)) {
            runs = xcb_get_property_value_length(p) > 0;
            std::free(p);
        }
    std::free(atom);
    return runs;
}

// Qt asks for the focus with the time of the last event it saw, which the server ignores when
// the focus has moved since; without a window manager to ask, the window takes it now.
void TakeFocusNow(QWidget* w)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !w->internalWinId())
        return;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    if (!screen.rem || WindowManagerRuns(c, screen.data->root))
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(w->internalWinId()), XCB_CURRENT_TIME);
    xcb_flush(c);
}
}  // namespace

TFocusReturn::TFocusReturn() : back(QApplication::activeWindow()) {}

TFocusReturn::~TFocusReturn()
{
    QWidget* w = back;
    if (!w || !w->isVisible()) {
        TForm* main = Application->MainForm();
        w = main && main->Peer() ? WindowOf(main) : nullptr;
    }
    // A main window closed meanwhile (Quit from a signal) wants nothing back.
    if (!w || !w->isVisible())
        return;
    w->raise();
    w->activateWindow();
    TakeFocusNow(w);
}

TModalResult TForm::ShowModal()
{
    TFormWindow* w = WindowOf(this);
    const TFocusReturn focus;
    modalResult = mrNone;
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    w->modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    w->modalLoop = nullptr;
    w->hide();
    return modalResult;
}

void TForm::SetModalResult(TModalResult r)
{
    modalResult = r;
    TFormWindow* w = WindowOf(this);
    if (r != mrNone && w->modalLoop)
        w->modalLoop->quit();
}
