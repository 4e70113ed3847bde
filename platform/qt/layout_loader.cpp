// The layout loader: builds a form's components, menu and look from its layout resource.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "core/texts.h"
#include "platform/layout.h"
#include "platform/qt/peers.h"

// Returns the whole text of a layout compiled into the program's Qt resources, and throws if there
// is none by that name.
std::string ReadLayoutResource(const std::string& layoutName)
{
    QFile f(QString::fromStdString(":/assets/layouts/" + layoutName + ".layout"));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception("no layout resource " + layoutName);
    return f.readAll().toStdString();
}

namespace {

// The cast is unchecked: the form must already have a peer, and that peer must be a TFormPeer.
TFormWindow* WindowOf(const TForm* f)
{
    return static_cast<TFormPeer*>(f->Peer())->window;
}

// With a menu open the keys go to the menu, which takes the arrows, Enter, Space, Esc (it closes
// the menu) and the letters underlined in its entries. Any other key that is one of the
// window's single keys closes the menus and acts as it does with none open.
class TMenuKeys : public QObject {
public:
    // The menu is the filter's parent, so the filter is deleted with it and needs no owner of its
    // own.
    TMenuKeys(QWidget* w, QMenu* menu) : QObject(menu), window(w) { menu->installEventFilter(this); }

protected:
    // Returning false lets the menu handle the key as usual; returning true swallows it, which
    // happens just when a window action has been found for it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu || e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // The keypad flag is masked out so that a keypad key counts as a plain one; with Ctrl, Alt
        // or Shift held the key stays with the menu.
        if (k->key() == Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // An entry's underlined letter comes before a window key. Qt reports the mnemonic of
        // "&New" as Alt+N, so the plain N that was pressed is given Alt for the comparison.
        for (const QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator() &&
                QKeySequence::mnemonic(a->text()) == QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(k->key()))))
                return false;
        const QKeySequence pressed(QKeyCombination(static_cast<Qt::Key>(k->key())));
        // The window's actions are the menu entries without children, which Attach adds to it.
        for (QAction* a : window->actions())
            if (a->isEnabled() && a->shortcut() == pressed) {
                // Submenus are popups of their own, so this goes on until none is open.
                while (QWidget* open = QApplication::activePopupWidget())
                    open->close();
                // Once the menus are gone, as the key would have acted then.
                QTimer::singleShot(0, a, [a] {
                    // Asked again because the state may have changed between the key press and
                    // this later turn of the event loop. The action is also the timer's context,
                    // so nothing runs if it is gone by then.
                    if (a->isEnabled())
                        a->trigger();
                });
                return true;
            }
        return false;
    }

private:
    QWidget* window;
};

}  // namespace

// Creates a form's components from its layout tree and applies the properties.
struct TLayoutLoader {
    // Both references must outlive the loader, which copies neither the form nor the resolver.
    TForm& form;
    const THandlerResolver& handlers;
    // The layout's name with ".layout" added; it begins the error messages, and Context cuts the
    // translation context out of it.
    std::string source;
    // The labels and buttons whose captions the player's language changed.
    std::vector<TControl*> translated = {};

    // Does not return, which is why Bool can end in a call to it without a return value.
    [[noreturn]] void Fail(const TLayoutValue& v, const std::string& what) const
    {
        throw Exception(source + " line " + std::to_string(v.Line) + ": " + what);
    }

    long long Int(const TLayoutValue& v) const
    {
        // Exactly one number is wanted, so a value with none and a value with several both fail
        // here.
        if (v.Numbers.size() != 1)
            Fail(v, "expected a number, got " + v.Text);
        return v.Numbers[0];
    }
    // Takes exactly n numbers, so callers may index the result up to n - 1 without checking.
    std::vector<int> Ints(const TLayoutValue& v, std::size_t n) const
    {
        if (v.Numbers.size() != n)
            Fail(v, "expected " + std::to_string(n) + " numbers, got " + v.Text);
        return std::vector<int>(v.Numbers.begin(), v.Numbers.end());
    }
    bool Bool(const TLayoutValue& v) const
    {
        if (v.Text == "True")
            return true;
        if (v.Text == "False")
            return false;
        Fail(v, "expected True or False, got " + v.Text);
    }
    std::string String(const TLayoutValue& v) const
    {
        if (!v.Quoted)
            Fail(v, "expected a quoted text, got " + v.Text);
        return v.Text;
    }
    // A text the player reads, in the player's language; the layout's name is its context.
    std::string Text(const TLayoutValue& v) const
    {
        const std::string english = String(v);
        // A lone "-" is kept from the translator and so stays the same in every language.
        return english == "-" ? english : Translate(Context().c_str(), english.c_str());
    }
    // "main.layout" gives "main". The cut is at the first dot, so a layout name with a dot in it
    // would lose its tail here.
    std::string Context() const { return source.substr(0, source.find('.')); }

    // Looks up a handler by name and checks that it has the event type the property needs. An
    // unknown name and a known handler of the wrong kind give different messages.
    template <class E>
    E Handler(const TLayoutValue& v) const
    {
        TBoundHandler h = handlers(v.Text);
        if (std::holds_alternative<std::monostate>(h))
            Fail(v, "unknown handler " + v.Text);
        if (!std::holds_alternative<E>(h))
            Fail(v, "handler " + v.Text + " does not fit this event");
        return std::get<E>(std::move(h));
    }

    // Works in a fixed order: components, form properties, menu bar, look, caption widths, size,
    // tab order. The size comes late because it depends on the menu bar's height and on how far
    // translated captions widened the form.
    void LoadForm(const TLayoutNode& root)
    {
        form.Name = root.Name;
        TFormWindow* w = WindowOf(&form);
        std::string menuName, activeName;
        const TLayoutValue* menuValue = nullptr;
        const TLayoutValue* activeValue = nullptr;
        std::vector<int> bounds;
        // The components are made before the properties are read, so that Menu and ActiveControl
        // can find them by name.
        for (const auto& node : root.Children)
            Create(node, nullptr);
        for (const auto& [key, v] : root.Props) {
            if (key == "Caption") {
                form.SetCaption(Text(v));
            } else if (key == "BorderStyle") {
                if (v.Text == "fbsSingle")
                    form.borderStyle = fbsSingle;
                else if (v.Text == "fbsDialog")
                    form.borderStyle = fbsDialog;
                else
                    Fail(v, "unknown border style " + v.Text);
            } else if (key == "Color") {
                // Any value other than the two names must be a number, with red in its lowest
                // byte, as ApplyLook takes it apart.
                if (v.Text == "clBlack")
                    form.color = clBlack;
                else if (v.Text == "clBackground")
                    form.color = clBackground;
                else
                    form.color = static_cast<TColor>(Int(v));
            } else if (key == "Position") {
                if (v.Text == "poScreenCenter")
                    form.position = poScreenCenter;
                else if (v.Text == "poDesigned")
                    form.position = poDesigned;
                else
                    Fail(v, "unknown position " + v.Text);
            } else if (key == "Menu") {
                // Only remembered here and resolved after the loop, as is ActiveControl; the
                // pointer stays good because root outlives this call.
                menuValue = &v;
            } else if (key == "ActiveControl") {
                activeValue = &v;
            } else if (key == "Visible") {
                form.showAtStart = Bool(v);
            } else if (key == "Bounds") {
                bounds = Ints(v, 4);
            } else if (key == "OnClose") {
                form.OnClose = Handler<TCloseEvent>(v);
            } else if (key == "Scaled" || key == "PixelsPerInch") {
                // Layouts are in pixels already; nothing is scaled.
            } else {
                Fail(v, "unknown form property " + key);
            }
        }
        if (menuValue) {
            // A missing component and one that is not a main menu both come out as null, so one
            // check covers them.
            form.menu = dynamic_cast<TMainMenu*>(form.FindComponent(menuValue->Text));
            if (!form.menu)
                Fail(*menuValue, "no main menu " + menuValue->Text);
            BuildMenuBar(w, form.menu);
        }
        if (activeValue) {
            form.activeControl = dynamic_cast<TControl*>(form.FindComponent(activeValue->Text));
            if (!form.activeControl)
                Fail(*activeValue, "no control " + activeValue->Text);
        }
        ApplyLook(w);
        // Needs the controls' widgets and their laid-out positions, and must run before the client
        // width is set from its result.
        const int wider = FitTranslated();
        if (!bounds.empty()) {
            w->move(bounds[0], bounds[1]);
            // Design bounds are the outer size; the client area is what the menu bar leaves.
            const int bar = w->bar ? w->bar->sizeHint().height() : 0;
            // Bounds of 100, 100, 400, 300 with a bar 22 high and captions needing 30 more give a
            // client area of 430 by 278. The max keeps the height from going below zero.
            form.SetClientWidth(bounds[2] + wider);
            form.SetClientHeight(std::max(0, bounds[3] - bar));
        }
        SetTabOrder();
    }

    // The layouts are laid out for English. A translated caption wider than its room widens its
    // column (the controls with its left edge) and moves whatever lies right of the column as far;
    // returns how much wider the form must be. Captions that fit, and English, stay as laid out.
    // The width a caption needs: a label's text, a button's with the style's margins (its size
    // hint asks for a width the layouts never gave a button).
    static int Needed(const QWidget* w)
    {
        // The '&' marks the underlined letter and takes no room, so it is removed before
        // measuring. A text 60 wide with a margin of 6 and a frame of 2 needs 60 + 2 * (6 + 2) =
        // 76.
        if (const auto* b = qobject_cast<const QPushButton*>(w)) {
            const QStyle* style = b->style();
            return b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) +
                   2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        }
        return w->sizeHint().width();
    }

    // For example, a label at 10, 80 wide, whose caption needs 100 has its right edge at 90 and
    // needs 110, so its column grows by 20. The label becomes 100 wide and a control at 100 moves
    // to 120. If that control was the rightmost, the form must be 20 wider.
    int FitTranslated()
    {
        struct Column {
            int right = 0, needed = 0;
        };
        std::map<int, Column> columns;  // by left edge
        std::vector<TControl*> controls;
        // Images and timers fail the cast or have no widget to move, so the fitting leaves them
        // alone.
        for (TComponent* c : form.Components())
            if (auto* control = dynamic_cast<TControl*>(c); control && control->Peer())
                controls.push_back(control);
        int rightmost = 0;
        // Taken before anything moves, as the mark the final extent is compared with.
        for (const TControl* c : controls)
            rightmost = std::max(rightmost, c->Left() + c->Width());
        for (const TControl* c : translated) {
            Column& col = columns[c->Left()];
            // The column's edge and need come from its translated controls alone; the widest of
            // them sets each.
            col.right = std::max(col.right, c->Left() + c->Width());
            col.needed = std::max(col.needed, c->Left() + Needed(c->Peer()->widget));
        }
        // From the right, so that each column's edge is still where the layout put it.
        for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
            // Zero or less means that the captions fit, and the column and its neighbours keep
            // their places.
            const int left = it->first, grow = it->second.needed - it->second.right;
            if (grow <= 0)
                continue;
            for (TControl* c : controls) {
                // Controls at or past the column's old right edge move by the growth, and those
                // sharing its left edge widen, though none shrinks. One that starts between the
                // two edges is left where it is.
                if (c->Left() >= it->second.right)
                    c->SetBounds(c->Left() + grow, c->Top(), c->Width(), c->Height());
                else if (c->Left() == left)
                    c->SetWidth(std::max(c->Width(), it->second.needed - left));
            }
        }
        // Measured again rather than summed from the growth, since a column can grow without
        // moving the rightmost control.
        int now = 0;
        for (const TControl* c : controls)
            now = std::max(now, c->Left() + c->Width());
        return std::max(0, now - rightmost);
    }

    void ApplyLook(TFormWindow* w) const
    {
        Qt::WindowFlags flags = form.borderStyle == fbsDialog ? Qt::Dialog : Qt::Window;
        // CustomizeWindowHint switches off the default title bar buttons, so just the ones named
        // here are asked for; there is no maximize button among them.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (form.borderStyle != fbsDialog)
            flags |= Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
        w->setWindowFlags(flags);
        w->client->setAutoFillBackground(true);
        // clBackground leaves the toolkit's own window colour in place. Any other value is split
        // with red lowest, so 255 is pure red.
        if (form.color != clBackground) {
            QPalette pal = w->client->palette();
            pal.setColor(QPalette::Window, QColor(form.color & 0xFF, (form.color >> 8) & 0xFF, (form.color >> 16) & 0xFF));
            w->client->setPalette(pal);
        }
    }

    void SetTabOrder() const
    {
        // A negative TabOrder keeps a control out of the chain, as does having no widget.
        std::vector<TControl*> stops;
        for (TComponent* c : form.Components())
            if (auto* ctl = dynamic_cast<TControl*>(c); ctl && ctl->TabOrder >= 0 && ctl->Peer())
                stops.push_back(ctl);
        // Stable, so controls with equal TabOrder keep the order of the form's component list.
        std::stable_sort(stops.begin(), stops.end(),
                         [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
        // Qt takes the order as pairs, so each stop is linked to the one before it; with fewer
        // than two stops nothing is set.
        for (std::size_t i = 1; i < stops.size(); ++i)
            QWidget::setTabOrder(stops[i - 1]->Peer()->widget, stops[i]->Peer()->widget);
    }

    // Prepares an item's action for its menu. An item without children becomes an action of the
    // window, where TMenuKeys also looks; one with children gets a menu, filled by calling this
    // for each child. The caller then puts the action itself into its bar or menu.
    static void Attach(TMenuItem* item, QWidget* window)
    {
        auto* p = item->MenuPeer();
        if (item->Items.empty()) {
            // Shortcuts work whenever the window is active, with the menu open or not.
            window->addAction(&p->action);
            return;
        }
        // The window owns the menu; setMenu below does not take it over.
        p->menu = new QMenu(window);
        new TMenuKeys(window, p->menu);
        // The item's click runs just before its menu opens, so whatever it changes in the entries
        // is in place when they appear.
        QObject::connect(p->menu, &QMenu::aboutToShow, p->menu, [item] { Guarded([item] { item->Click(); }); });
        for (TMenuItem* sub : item->Items) {
            Attach(sub, window);
            p->menu->addAction(&sub->MenuPeer()->action);
        }
        p->action.setMenu(p->menu.data());
    }

    static void BuildMenuBar(TFormWindow* w, TMainMenu* m)
    {
        // Kept in the window as well, since LoadForm reads the bar's height from there.
        QMenuBar* bar = w->bar = new QMenuBar(w);
        // Relies on the window's layout being a QVBoxLayout; a bar set this way sits above the
        // layout's contents instead of among them.
        static_cast<QVBoxLayout*>(w->layout())->setMenuBar(bar);
        for (TMenuItem* item : m->Items) {
            Attach(item, w);
            bar->addAction(&item->MenuPeer()->action);
            // A menu closed with Esc leaves the bar holding the keyboard, where the next Esc
            // would only leave the bar; once no menu is open, the keys go to the window again.
            if (QMenu* menu = item->MenuPeer()->menu)
                QObject::connect(menu, &QMenu::aboutToHide, bar, [bar] {
                    QTimer::singleShot(0, bar, [bar] {
                        // Waits one turn because the menu is still closing when aboutToHide is
                        // sent. If the player has moved on to the next menu, a popup is open and
                        // the bar keeps the focus.
                        if (bar->hasFocus() && !QApplication::activePopupWidget())
                            bar->clearFocus();
                    });
                });
        }
    }

    void Bounds(TControl* c, const TLayoutValue& v) const
    {
        // The four numbers are left, top, width and height.
        const auto b = Ints(v, 4);
        c->SetBounds(b[0], b[1], b[2], b[3]);
    }

    // The properties every visible control takes; false for any other key.
    bool ControlProperty(TControl* c, const std::string& key, const TLayoutValue& v) const
    {
        // Makers return this result from their own key check, so a key unknown to both ends as the
        // error that Each raises.
        if (key == "Bounds")
            Bounds(c, v);
        else if (key == "Hint")
            c->SetHint(Text(v));
        else if (key == "ShowHint")
            c->SetShowHint(Bool(v));
        else
            return false;
        return true;
    }

    // Makes one component and, for menus, whatever is inside it. menuItems is the list of the menu
    // being filled, or null at the form's top level, where a TMenuItem is therefore refused.
    void Create(const TLayoutNode& node, std::vector<TMenuItem*>* menuItems)
    {
        // Names must be unique in the form, as Menu and ActiveControl refer to components by name
        // alone.
        if (form.FindComponent(node.Name))
            throw Exception(source + " line " + std::to_string(node.Line) + ": a second " + node.Name);
        const std::string& type = node.Type;
        TComponent* made = nullptr;
        if (type == "TTimer")
            made = MakeTimer(node);
        else if (type == "TImage")
            made = MakeImage(node);
        else if (type == "TPaintBox")
            made = MakePaintBox(node);
        else if (type == "TMainMenu")
            made = MakeMainMenu(node);
        else if (type == "TMenuItem" && menuItems)
            made = MakeMenuItem(node, *menuItems);
        else if (type == "TLabel")
            made = MakeLabel(node);
        else if (type == "TButton")
            made = MakeButton(node);
        else if (type == "TSpinEdit")
            made = MakeSpinEdit(node);
        else
            throw Exception(source + " line " + std::to_string(node.Line) + ": cannot place a " + type + " here");
        // Just the two menu types read their children; for the others a nested object is an error
        // instead of being dropped silently.
        if (type != "TMainMenu" && type != "TMenuItem" && !node.Children.empty())
            throw Exception(source + " line " + std::to_string(node.Line) + ": a " + type + " holds no objects");
        (void)made;
    }

    // Hands every property to f, which returns false for a key it does not take. That turns a
    // misspelt key into an error with its line.
    template <class F>
    void Each(const TLayoutNode& node, F&& f) const
    {
        for (const auto& [key, v] : node.Props)
            if (!f(key, v))
                Fail(v, "unknown property " + key + " of " + node.Type);
    }

    TComponent* MakeTimer(const TLayoutNode& node)
    {
        auto* t = new TTimer(&form);
        t->Name = node.Name;
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Interval")
                t->SetInterval(static_cast<int>(Int(v)));
            else if (key == "Enabled")
                t->SetEnabled(Bool(v));
            else if (key == "OnTimer")
                t->OnTimer = Handler<TNotifyEvent>(v);
            else
                return false;
            return true;
        });
        return t;
    }

    TComponent* MakeImage(const TLayoutNode& node)
    {
        auto* im = new TImage(&form);
        im->Name = node.Name;
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Bounds") {
                const auto b = Ints(v, 4);
                // An image is not placed on the form, so the left and top of its bounds go unused.
                im->SetWidth(b[2]);
                im->SetHeight(b[3]);
            } else if (key == "Visible") {
                // False is accepted because it states what holds anyway; True is refused.
                if (Bool(v))
                    Fail(v, "an image is never shown");
            } else if (key == "AutoSize") {
                im->AutoSize = Bool(v);
            } else if (key == "Picture") {
                // LoadPicture takes over the picture's size if AutoSize is already true, so
                // AutoSize has to reach it before Picture does, and Bounds after Picture would set
                // the size again.
                im->LoadPicture(String(v));
            } else {
                return false;
            }
            return true;
        });
        return im;
    }

    TComponent* MakePaintBox(const TLayoutNode& node)
    {
        auto* pb = new TPaintBox(&form);
        pb->Name = node.Name;
        // The shared control properties are not consulted here, so a hint on a paint box is an
        // unknown property.
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Bounds")
                Bounds(pb, v);
            else if (key == "OnMouseDown")
                pb->OnMouseDown = Handler<TMouseEvent>(v);
            else if (key == "OnMouseMove")
                pb->OnMouseMove = Handler<TMouseMoveEvent>(v);
            else
                return false;
            return true;
        });
        return pb;
    }

    TComponent* MakeMainMenu(const TLayoutNode& node)
    {
        auto* m = new TMainMenu(&form);
        m->Name = node.Name;
        // Refuses any key: a main menu has a name and items but no properties.
        Each(node, [](const std::string&, const TLayoutValue&) { return false; });
        // Passing the list is what lets Create accept menu items here.
        for (const auto& child : node.Children)
            Create(child, &m->Items);
        return m;
    }

    TComponent* MakeMenuItem(const TLayoutNode& node, std::vector<TMenuItem*>& into)
    {
        auto* item = new TMenuItem(&form);
        item->Name = node.Name;
        // Added to its parent's list as it is made, so entries appear in the order of the layout.
        into.push_back(item);
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Caption")
                item->SetCaption(Text(v));
            else if (key == "ShortCut")
                item->SetShortCut(static_cast<int>(Int(v)));
            else if (key == "Checked")
                item->SetChecked(Bool(v));
            else if (key == "OnClick")
                item->OnClick = Handler<TNotifyEvent>(v);
            else
                return false;
            return true;
        });
        // An item's children go into its own list, so submenus can nest to any depth; Attach later
        // gives each item with children a menu.
        for (const auto& child : node.Children)
            Create(child, &item->Items);
        return item;
    }

    // Used for labels and buttons, the controls FitTranslated may have to widen. A translation
    // equal to the English text is not recorded, so its column keeps the width it was laid out
    // with.
    template <class C>
    void Caption(C* c, const TLayoutValue& v)
    {
        c->SetCaption(Text(v));
        if (Text(v) != String(v))
            translated.push_back(c);
    }

    TComponent* MakeLabel(const TLayoutNode& node)
    {
        auto* l = new TLabel(&form);
        l->Name = node.Name;
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Caption")
                Caption(l, v);
            else
                return ControlProperty(l, key, v);
            return true;
        });
        return l;
    }

    TComponent* MakeButton(const TLayoutNode& node)
    {
        auto* b = new TButton(&form);
        b->Name = node.Name;
        // Keys not handled here fall through to the shared control properties, and from there to
        // the error in Each.
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "Caption")
                Caption(b, v);
            else if (key == "TabOrder")
                b->TabOrder = static_cast<int>(Int(v));
            else if (key == "OnClick")
                b->OnClick = Handler<TNotifyEvent>(v);
            else
                return ControlProperty(b, key, v);
            return true;
        });
        return b;
    }

    TComponent* MakeSpinEdit(const TLayoutNode& node)
    {
        auto* s = new TSpinEdit(&form);
        s->Name = node.Name;
        // The limits arrive one at a time, so both are tracked here, starting from the control's
        // own.
        int lo = s->MinValue(), hi = s->MaxValue();
        Each(node, [&](const std::string& key, const TLayoutValue& v) {
            if (key == "MinValue") {
                lo = static_cast<int>(Int(v));
                // Keeps the range in order while one limit is still to come. With hi at 0, a
                // MinValue of 5 sets 5 to 5, and a MaxValue of 50 then makes it 5 to 50.
                s->SetRange(lo, std::max(lo, hi));
            } else if (key == "MaxValue") {
                hi = static_cast<int>(Int(v));
                // The same from the other side: with lo at 0, a MaxValue of -10 sets -10 to -10
                // until a lower MinValue opens it.
                s->SetRange(std::min(lo, hi), hi);
            } else if (key == "Value") {
                s->SetValue(static_cast<int>(Int(v)));
            } else if (key == "TabOrder") {
                s->TabOrder = static_cast<int>(Int(v));
            } else {
                return ControlProperty(s, key, v);
            }
            return true;
        });
        return s;
    }
};

// Reads, parses and applies a layout in one call. The form needs its window beforehand, since
// LoadForm asks for it at once; the loader and its list of translated controls last just for this
// call.
void LoadLayout(TForm& form, const std::string& layoutName, const THandlerResolver& handlers)
{
    // The parser and the loader get the same name, so the loader's messages name the layout the
    // parser was given.
    const std::string source = layoutName + ".layout";
    TLayoutLoader{form, handlers, source}.LoadForm(ParseLayout(ReadLayoutResource(layoutName), source));
}
