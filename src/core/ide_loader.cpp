#include "core/ide_loader.h"

#include "core/explain.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

void RunLoader(const Path& loader, const std::string& argument) {
  const auto run =
      reinterpret_cast<int (*)(const char*)>(platform::LoadPluginFunction(loader, "ZOL_Loader"));
  if (const int result = run(argument.c_str()); result != 0) {
    throw Error(loader, Reason::LoaderFailed, {.name = argument, .number = result});
  }
}

}  // namespace

bool IntegrateIde(const Path& loader, bool integrate, const Path& program_folder,
                  Services& services) {
  const auto fail = [&](Text text, const std::string& name, const std::string& value) {
    services.feedback.ShowMessage(MessageKind::Failure,
                                  services.texts.ReadString(text, {{name, value}}));
    return false;
  };
  const Path typed = platform::Trim(loader.native());
  const Path file = program_folder / typed;  // Never a search of the library path.
  if (!platform::FileExists(file)) return fail(Text::LoaderMissing, "%File%", typed);
  try {
    RunLoader(file, "--DETECT");
    const bool installed = platform::GetEnvironment("LoaderState").value_or("").starts_with('1');
    if (integrate) {
      if (!installed) RunLoader(file, "--INSTALL");
      RunLoader(file,
                R"(--ADD"ZOL",-c"Quorvel",-r")" + (program_folder / "zol").native() + "\",-t1");
    } else if (installed) {
      RunLoader(file, R"(--REMOVE"ZOL")");
    }
    return true;
  } catch (const Error& error) {
    return fail(Text::LoaderFailed, "%Reason%", Explain(error, services.texts));
  }
}

}  // namespace zol::core
