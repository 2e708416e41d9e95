#pragma once

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/services.h"
#include "platform/error.h"

namespace zol::test {

using Strings = std::vector<std::string>;

/// Matches a function that throws an `Error` whose message holds both texts.
inline auto FailsWith(const std::string& file, const std::string& problem) {
  return testing::ThrowsMessage<Error>(
      testing::AllOf(testing::HasSubstr(file), testing::HasSubstr(problem)));
}

/// A folder for one test, with the home, settings and temporary folders inside it.
class Sandbox : public testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  Path In(const Path& name) const { return root_ / name; }
  /// Creates the file and the folders above it.
  Path Write(const Path& name, std::string_view bytes) const;
  std::string Read(const Path& name) const;
  /// Overwrites bytes in the middle of a file.
  void Patch(const Path& name, size_t offset, std::string_view bytes) const;
  /// The names in a folder, sorted.
  Strings List(const Path& folder) const;
  /// Until the test ends. Nothing unsets the variable.
  void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
  /// The standard output of another program, which must succeed.
  std::string OutputOf(const Path& program, const Strings& arguments) const;

 private:
  Path root_;
  std::map<std::string, std::optional<std::string>> environment_before_;
};

/// While it lives, no file of this process can grow beyond `bytes`: a disk that runs full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();

 private:
  rlimit before_{};
};

/// While it lives, this thread reads and writes as any user does, without the overrides of file
/// permissions that root has: a mode that closes a file or folder closes it to the test.
class WithoutOverrides {
 public:
  WithoutOverrides();
  WithoutOverrides(const WithoutOverrides&) = delete;
  WithoutOverrides& operator=(const WithoutOverrides&) = delete;
  ~WithoutOverrides();

  /// What runs another program in the same way, before its own words.
  static Strings Command();

 private:
  std::array<std::uint32_t, 2> effective_before_{};
};

/// A user who takes notes, and does what the test scripts.
struct FakeUser : core::Feedback {
  void ShowMessage(core::MessageKind, const std::string& text) override {
    messages.push_back(text);
  }
  bool Ask(const std::string&) override {
    ++questions;
    return answer;
  }
  void LocateProjects(std::span<core::LostFile> projects) override { Locate(projects); }
  void LocateSources(std::span<core::LostFile> sources) override { Locate(sources); }
  void ShowStatus(const core::Status& shown) override {
    status = shown;
    if (on_status) on_status();
  }
  void Locate(std::span<core::LostFile> files);

  Strings messages;
  int questions = 0;
  bool answer = false;
  Strings asked_for;
  std::map<std::string, Path> locations;
  core::Status status;
  std::function<void()> on_status;
};

/// A sandbox with the services of the program, in English.
class WithServices : public Sandbox {
 protected:
  WithServices();

  /// The user presses Esc once the operation with this text is half done, and answers Yes.
  void CancelHalfway(Text status_text);
  /// What lies in the private temporary folder, but for the list.
  Strings WorkingFiles() const;

  FakeUser user;
  core::Services services;
};

}  // namespace zol::test
