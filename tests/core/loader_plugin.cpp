// A loader that notes its calls in "Calls", is installed when "Installed" is set, and fails at the
// switch that "FailAt" names.

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

extern "C" int ZOL_Loader(const char* argument) {
  setenv("Calls", (Variable("Calls") + argument + ' ').c_str(), 1);
  if (argument == std::string("--DETECT")) setenv("LoaderState", Variable("Installed").c_str(), 1);
  return argument == Variable("FailAt") ? 7 : 0;
}
