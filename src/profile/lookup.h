#pragma once

#include <vector>

#include "profile/id_map.h"
#include "profile/profile.h"

namespace zol::profile {

/// The sources and the methods of a profile by their ids, as they were when this was made. Of two
/// rows with one id the first counts. Any number of threads may read it.
class Lookup {
 public:
  explicit Lookup(const Profile& profile);

  /// A log can name an id that has no row. That gives an empty row, whose id is 0.
  const Source& SourceOf(SourceId id) const { return sources_[source_records_.Get(id)]; }
  const Method& MethodOf(MethodId id) const { return methods_[method_records_.Get(id)]; }

 private:
  std::vector<Source> sources_;  ///< By record, behind the empty one.
  std::vector<Method> methods_;
  IdMap<tables::RecordNumber> source_records_;
  IdMap<tables::RecordNumber> method_records_;
};

}  // namespace zol::profile
