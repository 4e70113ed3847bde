// Preloaded into the replay driver: a C library whose rand() always says 0. The game draws
// from its own generator, so the golden traces must not notice.
extern "C" {
int rand() { return 0; }
void srand(unsigned) {}
}
