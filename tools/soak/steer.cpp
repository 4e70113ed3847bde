#include "tools/soak/steer.h"

#include <queue>

#include "core/state.h"

namespace {

int At(int c, int r) { return g1[c + r * WX]; }

// Only the player's own cells can change: empty and brick, off the top row and the borders.
bool Editable(int c, int r) { return r >= 1 && c >= 1 && c <= WX - 2 && (At(c, r) == ccEmpty || At(c, r) == ccBrick); }

// What a cell must become for the move: open (empty), solid (brick), or it already is.
enum Need { Open, Solid };

// The cost of making cell (c, r) open or solid: 0 when it is, 1 when the player can toggle it,
// -1 when it cannot be so. Spikes count as closed to a grey ball either way.
int Cost(int c, int r, Need need)
{
    const int code = At(c, r);
    const bool open = need == Open;
    if (code == ccSpikes)
        return -1;
    if (open ? !IsSolid(code) : IsSolid(code))
        return 0;
    return Editable(c, r) ? 1 : -1;
}

struct Step {
    int cost = 1 << 30;
    int from = -1;
    int toggle[2] = {-1, -1};  // cell indexes this step needs toggled
};

}  // namespace

bool PlanRoute(std::vector<std::pair<int, int>>& toggles)
{
    toggles.clear();
    // States: cell and heading, the way the movement rules see a ball.
    const int cells = WX * WY;
    std::vector<Step> best(2 * static_cast<std::size_t>(cells));
    using Item = std::pair<int, int>;  // cost, state
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const int start = 1 + 0 * WX;  // the entry, heading right
    best[2 * start + 1].cost = 0;
    open.push({0, 2 * start + 1});
    int goal = -1;
    while (!open.empty()) {
        const auto [cost, s] = open.top();
        open.pop();
        if (cost != best[s].cost)
            continue;
        const int p = s / 2, h = s % 2 ? 1 : -1;
        const int c = p % WX, r = p / WX;
        if (At(c, r) == ccTube) {
            goal = s;
            break;
        }
        // The bottom row loses the ball; a ball never stands beside the border walls' outside.
        if (r >= WY - 1 || c < 1 || c > WX - 2)
            continue;
        auto relax = [&](int next, int k1, int cell1, int k2, int cell2) {
            const int total = cost + 1 + 10 * (k1 + k2);
            if (total < best[next].cost) {
                best[next] = {total, s, {k1 ? cell1 : -1, k2 ? cell2 : -1}};
                open.push({total, next});
            }
        };
        // Fall when the cell below is open, else roll on, else turn: the player decides which
        // by making cells open or solid.
        const int below = p + WX;
        if (int k = Cost(c, r + 1, Open); k >= 0)
            relax(2 * below + (h > 0), k, below, 0, -1);
        if (int k = Cost(c, r + 1, Solid); k >= 0) {
            if (int k2 = Cost(c + h, r, Open); k2 >= 0)
                relax(2 * (p + h) + (h > 0), k, below, k2, p + h);
            if (int k2 = Cost(c + h, r, Solid); k2 >= 0)
                relax(2 * p + (h < 0), k, below, k2, p + h);
        }
    }
    if (goal < 0)
        return false;
    for (int s = goal; best[s].from >= 0; s = best[s].from)
        for (int cell : best[s].toggle)
            if (cell >= 0)
                toggles.insert(toggles.begin(), {cell % WX, cell / WX});
    return true;
}
