// Live balls per cell during a ball pass, so that checkT need not scan every slot twice a ball.
#pragma once
#include <optional>

// One ball pass: counts the live slots as it starts and forgets them as it ends. With count
// false, inside another pass, or on a field larger than start-up allows, nothing is counted.
class BallPass {
public:
    explicit BallPass(bool count);
    ~BallPass();
    BallPass(const BallPass&) = delete;
    BallPass& operator=(const BallPass&) = delete;

private:
    bool mine = false;
};

// Slot i has moved or come alive: counted where it stands now.
void Moved(int i);
// Slot i has been freed: no longer counted.
void Freed(int i);
// Whether a live ball stands at (x, y) by the count; empty when the count cannot tell (no pass
// counting, or a point off the cell corners) and the caller must scan.
std::optional<bool> Occupied(int x, int y);
