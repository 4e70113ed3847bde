// The Help menu: how to play, and about the game.
#include <string>
#include <string_view>

#include "app/form1.h"
#include "app/legend_words.h"
#include "core/texts.h"
#include "platform/help.h"
#include "platform/language.h"
#include "version.h"

namespace {

// The picture's words are in the game's font, which has no letters beyond ASCII: in another
// language each line is set anew.
std::vector<THelpWords> LegendInLanguage()
{
    std::vector<THelpWords> words;
    // English needs no new lettering: the empty list leaves the picture as it is drawn.
    if (CurrentLanguage() == "en")
        return words;
    // Each text keeps the place and size the table gives it, so a translation has to fit the room
    // of the English words.
    for (const TLegendWords& w : LegendWords)
        words.push_back({w.Left, w.Top, w.Width, w.Height, TR("Legend", w.Text)});
    return words;
}

// Built when shown, in the player's language.
THelpPage HowToPlay()
{
    // The members follow the order of THelpPage: title, paragraphs, picture, and the words to set
    // over the picture. The numbers in the paragraphs, such as ten balls to a tube or 100 power at
    // the start, are plain text, so a change to the rules has to be made here by hand. The English
    // text is also the key of its translation: once a paragraph is reworded, its old translation
    // is no longer found.
    return {
        TR("Help", "Pebblorama - How to play"),
    {
        TR("Help", "Click the title screen to start a game. Grey balls drop in at the top-left corner, one every "
                   "eight ticks, and fall and roll through the field: straight down where they can, else sideways "
                   "until something stops them, and then back the other way. With the left mouse button you turn "
                   "empty cells into bricks and bricks back into empty cells, one click or a drag at a time, and "
                   "so build paths that lead the balls into the tubes."),
        TR("Help", "The line at the top shows the score (S) and the power (P). A ball in a tube scores 10. A grey "
                   "ball that reaches the bottom row or runs into spikes is lost and costs a point of power; power "
                   "starts at 100, and at 0 the game is over. A score above the high score (HS on the title "
                   "screen) becomes the new high score; a game ended with Quit or Reset does not count for it."),
        TR("Help", "The move the game is about: a few bricks under the entry make a path, and the balls roll "
                   "along it into a tube, as the picture below shows. A banner over the middle of the field "
                   "says what just happened: Start, a new game begins; SC+300!, a blue ball went into a tube "
                   "(+300); SC+100 PW+3!, a bird went into a tube (+100 and 3 power)."),
        TR("Help", "A tube is gone once it has taken ten balls, and when fewer than two are left, new ones appear. "
                   "The more tubes a game has placed, the more often diggers come in; later in a game, some new "
                   "tubes come walled in by armour, which only red and blue balls and birds break."),
        TR("Help", "The keyboard plays as well as the mouse: the arrow keys move the cell cursor, a yellow "
                   "frame over the field, and Space is the left mouse button at the cursor: it starts a game, "
                   "builds or clears the cell and leaves game over; Space held while the arrows move the cursor "
                   "drags. F1 back to the title screen, O the options, P pause and resume, Esc quit."),
        TR("Help", "A game under way is never lost: Esc, closing the window, logging out or a crash keep it, and "
                   "the next start shows it paused as it stood; P goes on with it. Only F1 ends it. Watching a "
                   "game pauses yours and gives it back, still paused, when the watching ends."),
        TR("Help", "The Scores menu keeps the ten best games. Best games shows them, with a chart of the last "
                   "games under them, and plays any of them again in the window; Watch the last game plays the "
                   "last one, and Stop watching or Esc ends it. When a game enters the table, the table opens "
                   "as you leave game over, ready for your name: type it and press Enter."),
        TR("Help", "The game stands still while this window is open; Esc closes it."),
    },
    "docs/how-to-play.png",
    LegendInLanguage(),
    };
}

// LICENSE names the licence and its holders in English, and lupdate cannot read it: their words
// are here for it, and the build stops when LICENSE says other ones.
constexpr const char* LicenceName = QT_TRANSLATE_NOOP("Help", "MIT License");
constexpr const char* Holders = QT_TRANSLATE_NOOP("Help", "The Pebblorama developers");
// Compared as string_view, by content; two plain char pointers would be compared by address.
static_assert(std::string_view(Licence) == LicenceName);
static_assert(std::string_view(Copyright).ends_with(Holders));

std::string About()
{
    // A copy that can be edited, since only its last part is to be translated.
    std::string copyright = Copyright;
    copyright.replace(copyright.size() - std::string_view(Holders).size(), std::string::npos, TR("Help", Holders));
    // The first piece is made a std::string so that + joins texts; two char pointers cannot be
    // added. The licence's name is translated on its own and then put in for %1, so a language can
    // place it anywhere in the sentence.
    return std::string("Pebblorama ") + GameVersion + "\n\n" +
           TR("Help", "An arcade puzzle game: build paths of bricks that steer the falling balls into the tubes.") +
                   "\n\n" + copyright + "\n" + Fill(TR("Help", "Released under the %1."), TR("Help", LicenceName));
}

}  // namespace

void TForm1::HowToPlay1Click(TObject*)
{
    // The page is built inside the call, with the timer already stopped. StandingStill then puts
    // the timer back as it was, running or not, even if showing the page throws. Nothing goes
    // through Input, so a recording holds no trace of the window.
    StandingStill([] { ShowHelp(HowToPlay()); });
}

void TForm1::About1Click(TObject*)
{
    // Stands the game still in the same way, but passes just a caption and one text, with no
    // picture or legend.
    StandingStill([] { ShowAbout(TR("Help", "About Pebblorama"), About()); });
}
