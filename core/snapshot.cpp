/*
 * Copies the game's globals out and back by walking VisitState with two visitors, Save and Load.
 * Fixed-size values go end to end into one byte buffer, without names or lengths, so Load relies
 * on meeting them in the order Save did. The map and the path strings travel in vectors of their
 * own.
 */
#include "core/snapshot.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "core/state_list.h"

namespace {

struct Save {
    std::vector<unsigned char>& bytes;
    std::vector<TCellCode>& map;
    std::vector<std::string>& paths;

    template <class T>
    void Raw(const T& x)
    {
        // An array binds whole, so sizeof covers every slot of a table column.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&x);
        bytes.insert(bytes.end(), p, p + sizeof x);
    }
    template <class T>
    void Value(const char*, const T& x) { Raw(x); }
    template <class T>
    void Text(const char*, const T& x) { Raw(x); }
    template <class T>
    void List(const char*, const T& x) { Raw(x); }
    template <class... T>
    void Table(const char*, const T&... cols) { (Raw(cols), ...); }
    void Cells(const char*, const TCellCode* cells, std::size_t count) { map.assign(cells, cells + count); }
    // A string is not trivially copyable, so this overload takes it instead of Raw.
    void Kept(const char*, const std::string& s) { paths.push_back(s); }
    template <class T>
    void Kept(const char*, const T& x) { Raw(x); }
};

struct Load {
    const unsigned char* at;
    const std::vector<TCellCode>& map;
    const std::string* path;

    template <class T>
    void Raw(T& x)
    {
        std::memcpy(&x, at, sizeof x);
        at += sizeof x;
    }
    template <class T>
    void Value(const char*, T& x) { Raw(x); }
    template <class T>
    void Text(const char*, T& x) { Raw(x); }
    template <class T>
    void List(const char*, T& x) { Raw(x); }
    template <class... T>
    void Table(const char*, T&... cols) { (Raw(cols), ...); }
    void Cells(const char*, TCellCode* cells, std::size_t count)
    {
        if (count != map.size() || (count && !cells))
            throw std::logic_error("snapshot of another playfield size");
        std::copy(map.begin(), map.end(), cells);
    }
    void Kept(const char*, std::string& s) { s = *path++; }
    template <class T>
    void Kept(const char*, T& x) { Raw(x); }
};

}  // namespace

void TStateSnapshot::Take()
{
    // Emptied first because the visitor appends; map is assigned anew in Cells.
    bytes.clear();
    paths.clear();
    VisitState(Save{bytes, map, paths});
}

void TStateSnapshot::Restore() const
{
    // Checked before the visit, which overwrites WX and WY first: once Load reaches Cells, the
    // count comes from the taken sizes.
    if (static_cast<std::size_t>(WX > 0 && WY > 0 ? static_cast<long long>(WX) * WY : 0) != map.size())
        throw std::logic_error("snapshot of another playfield size");
    VisitState(Load{bytes.data(), map, paths.data()});
}
