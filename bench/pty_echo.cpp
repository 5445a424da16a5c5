// The benchmark's floor for latency: a program that sends back every byte it
// reads from its terminal, in raw mode, and does nothing else.
#include <termios.h>
#include <unistd.h>

int main() {
  termios mode{};
  if (tcgetattr(0, &mode) == 0) {
    cfmakeraw(&mode);
    tcsetattr(0, TCSANOW, &mode);
  }
  char buffer[256];
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) return 0;
    if (n == 1 && buffer[0] == 'q') return 0;
    if (write(1, buffer, static_cast<size_t>(n)) != n) return 1;
  }
}
