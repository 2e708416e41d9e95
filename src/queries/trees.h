#pragma once

#include "queries/tree_filler.h"

namespace zol::queries {

/// The picture of a kind of source-tree node, when nothing is missing.
Image ImageOf(profile::NodeKind kind);

/// Kinds, files, classes, members and methods, each level in the order of its captions.
class SourceTreeFiller : public TreeFiller {
 public:
  SourceTreeFiller(const profile::Profile& profile, core::Services& services, TreeView& view);

  /// Shows, selects and clicks the node of a method. False if it has none.
  bool Locate(profile::MethodId method);

 private:
  Node NodeAt(RecordNumber record) const override;
  std::optional<Node> Find(NodeId id) const override;
  Place PlaceOf(const Node& node) const override;
  TreeItem ItemOf(const Node& node, bool has_children) const override;
};

/// The runs, each level in the order in which they began.
class CallTreeFiller : public TreeFiller {
 public:
  CallTreeFiller(const profile::Profile& profile, core::Services& services, TreeView& view);

  /// Shows, selects and clicks the run that begins at a log row, unless it is selected already.
  /// False if none begins there.
  bool Locate(profile::RowId first_row);

 private:
  Node NodeAt(RecordNumber record) const override;
  std::optional<Node> Find(NodeId id) const override;
  Place PlaceOf(const Node& node) const override;
  TreeItem ItemOf(const Node& node, bool has_children) const override;
  void Opened(NodeId node, bool fully) override;
};

/// The method that a node of the source tree stands for, if it stands for one.
std::optional<profile::MethodId> MethodOfNode(const profile::Profile& profile,
                                              profile::NodeId node);

/// The caption of a node after those of its class and members: "form.button::Click".
std::string QualifiedName(const profile::Profile& profile, profile::NodeId node,
                          const core::Texts& texts);

}  // namespace zol::queries
