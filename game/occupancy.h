// Live balls per cell during a ball pass, so that checkT need not scan every slot twice a ball.
#pragma once
#include <optional>
#include <string>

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

// Where a counting pass's grid and the ball table disagree: a live ball not counted in its
// cell, a count where no live ball stands, a freed slot still counted. "" when they agree or
// no pass is counting. Walks the slots twice, so a caller may ask after every step.
std::string CountMismatch();

// On: every counting pass checks its grid as it ends and keeps the first mismatch for
// CountFault. Turning it either way forgets a kept fault. The soak turns it on; the sanitizer
// build checks every pass anyway and stops at a mismatch.
void CheckEveryPass(bool on);
// The first mismatch a checked pass found, "" for none.
const std::string& CountFault();
