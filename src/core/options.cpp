#include "core/options.h"

#include <algorithm>
#include <array>

#include "core/formatting.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

const std::string kOptionsKey = kSettingsKey + R"(\Options)";

/// A number that is stored as a right-aligned text.
template <class Number>
struct AsText {
  Number& value;
  size_t width;
  int decimals;
};
template <class Number>
AsText(Number&, size_t, int) -> AsText<Number>;

/// Calls `visit(stored name, option)` for each option, in the order in which they are stored.
template <class OptionsType, class Visit>
void ForEachOption(OptionsType& options, Visit visit) {
  visit("LogDebug", options.log_debug);
  visit("RecentFile", options.recent_file);
  visit("RecentFileCount", options.recent_file_count);
  visit("MaxFileCount", options.max_file_count);
  visit("MaxWindowCount", options.max_window_count);
  visit("ThreadPriority", AsText{options.thread_priority, 3, 0});
  visit("Language", options.language);
  visit("SizeGrid", options.size_grid);
  visit("FileSource", options.file_source);
  visit("DefPathNew", options.def_path_new);
  visit("DefPathOpen", options.def_path_open);
  visit("OutPut", options.output);
  visit("SaveFile_XXT500", options.save_source_tree);
  visit("SaveFile_XXT505", options.save_call_tree);
  visit("SaveFile_PackU", options.save_pack_utility);
  visit("AnimatedIcon", options.animated_icon);
  visit("XXTool_1", options.tool_bar_1);
  visit("XXTool_2", options.tool_bar_2);
  visit("PackMinSize", AsText{options.pack_min_size, 5, 2});
  visit("IntegrateIDE", options.integrate_ide);
  visit("Loader", options.loader);
}

struct OptionReader {
  const platform::SettingsKey& key;

  template <class Number>
  void operator()(const char* name, AsText<Number> option) const {
    if (const auto text = key.Get<std::string>(name)) {
      // The regional settings may have changed since it was written.
      option.value =
          platform::ParseNumber<Number>(platform::ReplaceAll(*text, ",", ".")).value_or(0);
    }
  }

  template <class T>
  void operator()(const char* name, T& option) const {
    using Stored = std::conditional_t<std::is_class_v<T>, std::string, std::int32_t>;
    if (const auto value = key.Get<Stored>(name)) option = static_cast<T>(*value);
  }
};

struct OptionWriter {
  std::vector<platform::Setting>& values;

  template <class Number>
  void operator()(const char* name, AsText<Number> option) const {
    std::string text = WithRegionalPoint(platform::FormatFixed(option.value, option.decimals));
    text.insert(0, option.width - std::min(option.width, text.size()), ' ');
    values.push_back({name, text});
  }

  template <class T>
  void operator()(const char* name, const T& option) const {
    using Stored = std::conditional_t<std::is_class_v<T>, std::string, std::int32_t>;
    values.push_back({name, static_cast<Stored>(option)});
  }
};

}  // namespace

Options RestoreOptions(const platform::SettingsStore& store, const Path& program_folder) {
  Options options{.def_path_new = program_folder, .def_path_open = program_folder};
  ForEachOption(options, OptionReader{store.Read(kOptionsKey)});
  constexpr std::array kPriorities{-15, -2, -1, 0, 1, 2, 15};
  if (!std::ranges::binary_search(kPriorities, options.thread_priority))
    options.thread_priority = 0;
  return options;
}

bool SaveOptions(platform::SettingsStore& store, const Options& options) {
  std::vector<platform::Setting> values;
  ForEachOption(options, OptionWriter{values});
  return store.Write(kOptionsKey, values);
}

}  // namespace zol::core
