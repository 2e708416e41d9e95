#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/services.h"
#include "profile/lookup.h"
#include "queries/tree_view.h"

namespace zol::queries {

/// Fills a view with one of the trees of a profile, a level and a page at a time, and remembers
/// what it has shown. It starts with an empty view, and lasts as long as the tree stays the same.
/// A damaged index throws `Error`.
class TreeFiller {
 public:
  static constexpr int kPageSize = 100;

  virtual ~TreeFiller() = default;

  /// The user opened a node or a page item; the root stands for the top level. Adds the next page
  /// of children, unless a node was opened whose page item is there to ask for that.
  void Expand(NodeKey key);

 protected:
  using NodeId = profile::NodeId;
  using RecordNumber = tables::RecordNumber;

  struct Node {
    NodeId id;
    NodeId parent_id;
    RecordNumber record;
  };

  /// Where a node stands in the tag that orders siblings: its key and its record.
  using Place = std::pair<std::string, RecordNumber>;

  struct Traits {
    profile::TagId children;  ///< Its key begins with the parent.
    Image placeholder;
    bool shows_elder_siblings;  ///< A jump adds the page up to its target, not the target alone.
    bool clicks_when_selected;  ///< A jump clicks its target even if that is selected already.
    Text jump_status;
  };

  TreeFiller(const profile::Profile& profile, core::Services& services, TreeView& view,
             Traits traits)
      : profile_(profile), lookup_(profile), services_(services), view_(view), traits_(traits) {}

  /// Adds what the view lacks of the path to a node, then selects and clicks that. False if the
  /// path does not lead to the root.
  bool JumpTo(RecordNumber record);
  void SetImage(NodeId node, Image image) { view_.SetImage(node, image); }
  const core::Texts& texts() const { return services_.texts; }

  const profile::Profile& profile_;
  const profile::Lookup lookup_;

 private:
  /// The children of one node.
  struct Level {
    Place paged;                    ///< All up to this one are shown.
    std::map<Place, NodeId> ahead;  ///< Those beyond it that were jumped to.
    bool opened_by_user = false;
    bool has_page_item = false;
  };

  virtual Node NodeAt(RecordNumber record) const = 0;
  virtual std::optional<Node> Find(NodeId id) const = 0;
  virtual Place PlaceOf(const Node& node) const = 0;
  virtual TreeItem ItemOf(const Node& node, bool has_children) const = 0;
  /// Children were added to a node; `fully` unless that was only for the sake of a jump.
  virtual void Opened(NodeId /*node*/, bool /*fully*/) {}

  bool HasChildren(NodeId node) const;
  Level& Open(NodeId parent);
  std::vector<std::pair<Place, Node>> Unshown(NodeId parent, const Level& level, size_t most) const;
  /// Returns the first node that it added.
  std::optional<NodeId> AddPage(NodeId parent, Level& level, std::optional<NodeId> last_wanted);
  void AddForJump(const Node& node);
  void Add(const Node& node, const Place& place, const Level& level);
  void SetPageItem(NodeId parent, Level& level, bool wanted);

  core::Services& services_;
  TreeView& view_;
  const Traits traits_;
  std::unordered_map<NodeId, Level> levels_;
  std::unordered_set<NodeId> shown_{profile::kRoot};
};

}  // namespace zol::queries
