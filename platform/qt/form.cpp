#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/peers.h"

QWidget* ClientOf(TComponent* owner)
{
    for (TComponent* c = owner; c; c = c->Owner())
        if (auto* f = dynamic_cast<TForm*>(c))
            return f->Peer() ? static_cast<TFormPeer*>(f->Peer())->window->client : nullptr;
    return nullptr;
}

TFormWindow::TFormWindow(TForm* f) : form(f)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The window is exactly menu bar plus client area; the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
    client = new QWidget(this);
    client->setFixedSize(0, 0);
    box->addWidget(client);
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

// A centred form is centred at every showing, wherever it was left the time before.
void TForm::Show()
{
    TFormWindow* w = WindowOf(this);
    const bool centre = position == poScreenCenter;
    if (centre) {
        w->layout()->activate();
        w->adjustSize();
        Centre(w);
    }
    w->show();
    if (centre && w->frameGeometry().size() != w->size())
        Centre(w);
    w->raise();
    w->activateWindow();
    // The layout's first field has the focus at every showing, wherever it was left before.
    if (activeControl && activeControl->Peer() && activeControl->Peer()->widget)
        activeControl->Peer()->widget->setFocus(Qt::ActiveWindowFocusReason);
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

TModalResult TForm::ShowModal()
{
    TFormWindow* w = WindowOf(this);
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
