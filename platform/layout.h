// The window layout format: a tree of objects with properties, read from a resource.
//
//   # comment
//   object Form1: TForm1
//     Caption = "Pebblorama"
//     Bounds = 134 86 186 172
//     object Timer1: TTimer
//       OnTimer = Timer1Timer
//     end
//   end
//
// A value is a quoted string ("\"" and "\\" escape), one or more integers, or a word.
#pragma once
#include <string>
#include <vector>

struct TLayoutValue {
    std::string Text;  // the string, the word, or the numbers as written
    bool Quoted = false;
    std::vector<long long> Numbers;  // filled when the value is numbers only
    int Line = 0;
};

struct TLayoutNode {
    std::string Name, Type;
    std::vector<std::pair<std::string, TLayoutValue>> Props;
    std::vector<TLayoutNode> Children;
    int Line = 0;
};

// Throws Exception naming the source and line on any malformed line.
TLayoutNode ParseLayout(const std::string& text, const std::string& source);

// The layout resource's text; throws Exception when there is no such resource.
std::string ReadLayoutResource(const std::string& layoutName);
