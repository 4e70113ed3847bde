// Window layouts: the text format, handler names against the forms' tables, key codes.
#include <gtest/gtest.h>

#include <QKeySequence>

#include "app/form1.h"
#include "app/frm_option.h"
#include "platform/layout.h"
#include "platform/qt/peers.h"

namespace {

TEST(LayoutFormat, ReadsNestedObjectsStringsNumbersAndWords)
{
    const TLayoutNode root = ParseLayout(R"(# a comment
object Top: TForm
  Caption = "say \"hi\" \\ # not a comment"
  Bounds = 1 -2 300 4
  Visible = True
  object Menu: TMainMenu
    object Item: TMenuItem
      ShortCut = 4144
    end
  end
end
)",
                                         "test");
    EXPECT_EQ(root.Name, "Top");
    EXPECT_EQ(root.Type, "TForm");
    ASSERT_EQ(root.Props.size(), 3u);
    EXPECT_EQ(root.Props[0].second.Text, "say \"hi\" \\ # not a comment");
    EXPECT_TRUE(root.Props[0].second.Quoted);
    EXPECT_EQ(root.Props[1].second.Numbers, (std::vector<long long>{1, -2, 300, 4}));
    EXPECT_EQ(root.Props[2].second.Text, "True");
    // A bare word such as True is kept as text only; an empty Numbers is what tells it from a
    // numeric value like Bounds.
    EXPECT_TRUE(root.Props[2].second.Numbers.empty());
    ASSERT_EQ(root.Children.size(), 1u);
    ASSERT_EQ(root.Children[0].Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Children[0].Props[0].second.Numbers, (std::vector<long long>{4144}));
}

TEST(LayoutFormat, MalformedTextIsRejectedWithItsLine)
{
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"", "line 0"},
        {"object A: TForm\n", "lacks its 'end'"},
        {"end\n", "line 1"},
        {"Caption = \"x\"\n", "line 1"},
        {"object A: TForm\n  Caption \"x\"\nend\n", "line 2"},
        {"object A: TForm\n  Caption = \"x\nend\n", "line 2"},
        {"object A: TForm\n  Caption = \"x\" y\nend\n", "line 2"},
        {"object A: TForm\n  Bounds = 1 2x 3\nend\n", "line 2"},
        {"object A: TForm\n  Bounds =\nend\n", "line 2"},
        {"object A TForm\nend\n", "line 1"},
        {"object A: TForm\nend\nobject B: TForm\nend\n", "line 3"},
        {"object A: TForm\n  1x = 2\nend\n", "line 2"},
    };
    for (const Case& k : cases) {
        try {
            ParseLayout(k.text, "bad.layout");
            ADD_FAILURE() << "accepted: " << k.text;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("bad.layout"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(k.line), std::string::npos) << e.Message();
        }
    }
}

// F and N are deduced from the table. The null pointer only supplies the form's type: no form is
// built, and the handlers are looked up but not called.
template <class F, std::size_t N>
void ExpectEveryHandlerResolves(const char* layout, const THandler<F> (&table)[N])
{
    const THandlerResolver resolve = BindHandlers(static_cast<F*>(nullptr), table);
    const std::vector<std::string> names = LayoutHandlerNames(layout);
    // Without this check an empty list would skip the loop and the test would pass having compared
    // nothing.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_FALSE(std::holds_alternative<std::monostate>(resolve(name))) << layout << ": " << name;
}

TEST(Layouts, EveryHandlerNameResolvesInItsFormsTable)
{
    ExpectEveryHandlerResolves("Form1", Form1Handlers);
    ExpectEveryHandlerResolves("FrmOption", FrmOptionHandlers);
}

// The reverse of the test above: together they hold Form1's layout and table to the same set of
// names, so a handler added to one must be added to the other.
TEST(Layouts, MainWindowNamesEveryHandlerOfItsTable)
{
    const auto names = LayoutHandlerNames("Form1");
    for (const auto& h : Form1Handlers)
        EXPECT_NE(std::find(names.begin(), names.end(), h.Name), names.end()) << h.Name << " is bound nowhere";
}

// A form built from a real layout with a resolver that lacks names or gives the wrong kind.
class Probe : public TForm {
public:
    Probe(const char* layout, const THandlerResolver& r) : TForm(nullptr, layout, r) {}
};

TEST(Layouts, AnUnknownOrMismatchedHandlerStopsTheForm)
{
    const THandlerResolver none = [](const std::string&) -> TBoundHandler { return std::monostate{}; };
    try {
        Probe p("FrmOption", none);
        ADD_FAILURE() << "built without handlers";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("unknown handler Button1Click"), std::string::npos) << e.Message();
    }
    // Every name resolves here, but to a TNotifyEvent, so the form gets past the unknown-name
    // check and must fail on the handler's kind.
    const THandlerResolver allNotify = [](const std::string&) -> TBoundHandler { return TNotifyEvent([](TObject*) {}); };
    try {
        Probe p("Form1", allNotify);
        ADD_FAILURE() << "a click handler was accepted as a close handler";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("does not fit"), std::string::npos) << e.Message();
    }
    // A mistyped layout name throws rather than giving an empty list.
    EXPECT_THROW(LayoutHandlerNames("NoSuchForm"), Exception);
}

// The key sits in the low bits, with 0x2000 adding Shift and 0x4000 adding Ctrl. 4144 is 0x1030,
// F1, so 0x1031 is F2 and 0x2000 | 0x1031 is Shift+F2. Letters use their character code: 79 is
// 'O'.
TEST(Layouts, ShortCutValuesBecomeTheirKeys)
{
    struct Case {
        int value;
        const char* keys;
    } cases[] = {
        {4144, "F1"}, {79, "O"}, {80, "P"}, {4096, "Esc"}, {0x4000 | 'S', "Ctrl+S"}, {0x2000 | 0x1031, "Shift+F2"},
    };
    // PortableText keeps the key names the same on every platform and in every language.
    for (const Case& k : cases)
        EXPECT_EQ(QKeySequence(KeyFromShortCut(k.value)).toString(QKeySequence::PortableText).toStdString(), k.keys)
            << k.value;
}

}  // namespace
