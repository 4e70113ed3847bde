// The help windows: a page on how to play and the About box. Each is modal and returns once it
// has been closed, by Esc, its button or the window's close button.
#pragma once
#include <string>
#include <vector>

// Words set over the picture in the desktop's font, where the picture's own are in English.
struct THelpWords {
    int Left, Top, Width, Height;  // the room the English words take, to be cleared
    std::string Text;
};

struct THelpPage {
    std::string Caption;
    std::vector<std::string> Paragraphs;  // plain text, each wrapped to the window
    std::string Picture;                  // an image resource (":/" + path) shown below them
    std::vector<THelpWords> Words;        // none: the picture as it is
};

// The page in a window that scrolls, as tall as the screen allows.
void ShowHelp(const THelpPage& page);

// A box with the program's icon, the text and an OK button.
void ShowAbout(const std::string& caption, const std::string& text);
