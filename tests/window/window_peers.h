// The Qt side of our forms and controls, for the tests of the real windows.
#pragma once
#include "app/frm_option.h"
#include "platform/qt/peers.h"
#include "tests/support/fixture.h"

inline TFormWindow* Window(TForm* f)
{
    return static_cast<TFormPeer*>(f->Peer())->window;
}

inline QWidget* Widget(TControl* c)
{
    return c->Peer()->widget;
}
