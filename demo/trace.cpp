/*
 * Builds one JSON object by appending to the caller's string. AppendTrace opens it with the step
 * and the command, then VisitState calls Writer once for each entry, and the order of those calls
 * is the order of the fields. Each Writer field begins with a comma, so it relies on the fields
 * written before it.
 */
#include "demo/trace.h"

#include <cstdio>
#include <initializer_list>

#include "core/state_list.h"

namespace {

void Int(std::string& o, long long v) { o += std::to_string(v); }

// One table row: "[a,b,...]", preceded by a comma unless it is the first.
void Row(std::string& o, bool& first, std::initializer_list<long long> v)
{
    o += first ? "[" : ",[";
    first = false;
    bool lead = true;
    for (long long x : v) {
        if (!lead)
            o += ',';
        lead = false;
        Int(o, x);
    }
    o += ']';
}

void Key(std::string& o, const char* k, long long v)
{
    o += ",\"";
    o += k;
    o += "\":";
    Int(o, v);
}

void Quoted(std::string& o, const char* s)
{
    o += '"';
    for (; *s; ++s) {
        // Where char is signed, a byte from 0x80 up would be negative and print as more than four
        // hex digits.
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            o += u;
        } else {
            o += static_cast<char>(c);
        }
    }
    o += '"';
}

// Writes each global as VisitState lists it.
struct Writer {
    std::string& o;

    template <class T>
    void Value(const char* name, T v)
    {
        Key(o, name, static_cast<long long>(v));
    }
    // For a bool this overload wins over the template, giving true or false instead of 1 or 0.
    void Value(const char* name, bool v)
    {
        Open(name);
        o += v ? "true" : "false";
    }
    void Text(const char* name, const char (&buf)[sizeof mes])
    {
        // A fixed buffer; never read past it even if it lost its terminator.
        char text[sizeof buf + 1] = {};
        for (std::size_t i = 0; i < sizeof buf && buf[i]; ++i)
            text[i] = buf[i];
        Open(name);
        Quoted(o, text);
    }
    template <class T, std::size_t N>
    void List(const char* name, const T (&v)[N])
    {
        Open(name);
        o += '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i)
                o += ',';
            Int(o, v[i]);
        }
        o += ']';
    }
    // Live slots only, each as its slot number and then every column.
    template <class K, std::size_t N, class... C>
    void Table(const char* name, const K (&key)[N], const C (&... cols)[N])
    {
        Open(name);
        o += '[';
        bool first = true;
        // A zero key marks a free slot. Keys 0,5,0,7 with one column 1,2,3,4 give
        // [[1,5,2],[3,7,4]]; the leading index still tells the slots apart.
        for (std::size_t i = 0; i < N; ++i)
            if (key[i] != 0)
                Row(o, first, {static_cast<long long>(i), static_cast<long long>(key[i]), static_cast<long long>(cols[i])...});
        o += ']';
    }
    // Two hex digits a cell with no separator, so cell k stands at digits 2k and 2k+1; a code of
    // 10 is written 0a.
    void Cells(const char* name, const TCellCode* cells, std::size_t count)
    {
        static const char hex[] = "0123456789abcdef";
        Open(name);
        o += '"';
        for (std::size_t k = 0; k < count; ++k) {
            const unsigned char c = static_cast<unsigned char>(cells[k]);
            o += hex[c >> 4];
            o += hex[c & 15];
        }
        o += '"';
    }
    // Entries visited as Kept stay out of the trace; the empty body only satisfies VisitState.
    template <class T>
    void Kept(const char*, const T&)
    {
    }

    void Open(const char* name)
    {
        o += ",\"";
        o += name;
        o += "\":";
    }
};

}  // namespace

void AppendTrace(std::string& o, long step, const char* cmd)
{
    o += "{\"step\":";
    Int(o, step);
    o += ",\"cmd\":";
    Quoted(o, cmd);
    VisitState(Writer{o});
    o += "}\n";
}
