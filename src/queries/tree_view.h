#pragma once

#include <compare>
#include <optional>
#include <string>

#include "profile/rows.h"

namespace zol::queries {

/// The pictures of the trees and lists. "Missing" is a source that was not found, or a method that
/// was not found in its source.
enum class Image {
  None,
  Unknown,
  Library,
  ClassLibrary,
  MissingClassLibrary,
  Form,
  MissingForm,
  Program,
  MissingProgram,
  Database,
  MissingDatabase,
  Report,
  MissingReport,
  Label,
  MissingLabel,
  Class,
  Member,
  Owner,
  Method,
  MissingMethod,
  UnopenedRun,    ///< None of its callees is shown yet.
  PartlyOpenRun,  ///< Only the callees that were jumped to are shown.
};

/// Names an item of a tree view.
struct NodeKey {
  enum class Role {
    Node,
    Placeholder,  ///< The only child of an unopened node, which makes it look expandable.
    NextPage,     ///< Stands for the children that are not shown yet.
  };

  profile::NodeId id = profile::kRoot;  ///< Of the node itself, or of the parent for the others.
  Role role = Role::Node;

  // The checker takes the 0 that a defaulted comparison is measured against for a null pointer.
  auto operator<=>(const NodeKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct TreeItem {
  NodeKey key;
  std::string text;
  Image image = Image::None;
};

/// What filling a tree needs of the control that shows it. The root is never an item: its children
/// are the top level.
class TreeView {
 public:
  virtual ~TreeView() = default;

  /// As the last child of `parent`, unless it is to stand `before` another.
  virtual void Add(profile::NodeId parent, TreeItem item, std::optional<NodeKey> before) = 0;
  virtual void Remove(NodeKey key) = 0;
  virtual void SetImage(profile::NodeId node, Image image) = 0;

  /// Opens its ancestors, scrolls to it and selects it.
  virtual void Select(profile::NodeId node) = 0;
  virtual bool IsSelected(profile::NodeId node) const = 0;
  /// Does what a click of the user on it does.
  virtual void Click(profile::NodeId node) = 0;
};

}  // namespace zol::queries
