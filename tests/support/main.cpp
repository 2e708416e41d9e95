#include <gmock/gmock.h>

#include <csignal>

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // As the program does.
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
