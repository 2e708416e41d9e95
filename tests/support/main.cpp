/*
 * Runs the tests with SIGXFSZ ignored, so oversized writes fail with EFBIG.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "platform/process.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // As the program does.
  zol::platform::AllowDeepStack();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
