/*
 * Fills a tree view lazily, one page of children at a time, in the order of the tag that sorts
 * siblings. The set of shown nodes and the level kept for each parent let Expand and JumpTo be
 * mixed without adding a child twice. Expand continues from where the level was last paged. JumpTo
 * climbs from its target to the nearest shown ancestor and then adds the path downwards; nodes
 * added beyond the paged part are remembered, so that later pages are inserted before them.
 */
#include "queries/tree_filler.h"

#include <algorithm>

namespace zol::queries {

using profile::kRoot;
using Role = NodeKey::Role;

void TreeFiller::Expand(NodeKey key) {
  if (key.role == Role::Placeholder || !shown_.contains(key.id)) return;
  const core::Stopwatch stopwatch;
  Level& level = Open(key.id);
  // Opening a node again adds nothing while its page item is there. On a complete level AddPage
  // finds no unshown child and adds nothing either.
  if (key.role == Role::NextPage || !level.has_page_item) {
    // AddPage puts the item back if more remains. If it stayed, a level that has just received its
    // last page would still offer another.
    SetPageItem(key.id, level, false);
    const std::optional<NodeId> first = AddPage(key.id, level, std::nullopt);
    if (key.role == Role::NextPage && first) view_.Select(*first);
  }
  level.opened_by_user = true;
  if (key.id != kRoot) Opened(key.id, true);
  services_.log.Note("Create child nodes for S" + std::to_string(key.id) +
                     ", time: " + stopwatch.ElapsedText());
}

bool TreeFiller::JumpTo(RecordNumber record) {
  core::LongOperation operation(services_, services_.texts.ReadString(traits_.jump_status), {});
  const NodeId target = NodeAt(record).id;
  std::vector<Node> path;
  std::unordered_set<NodeId> met;  // The parents of a damaged tree can lead in a circle.
  // The root counts as shown from the start, so an intact path ends there at the latest; for a
  // target already shown the path stays empty.
  for (NodeId id = target; !shown_.contains(id); id = path.back().parent_id) {
    const std::optional<Node> node = Find(id);
    // Nothing has been added yet, so a failed jump leaves the view unchanged.
    if (!node || !met.insert(id).second) return false;
    path.push_back(*node);
  }
  // The path runs from the target upwards and is emptied from its back, so parents come first: {9,
  // 5, 2} adds 2, then 5, then 9.
  for (; !path.empty(); path.pop_back()) {
    AddForJump(path.back());
    operation.Step();
  }
  if (target == kRoot) return false;
  if (traits_.clicks_when_selected || !view_.IsSelected(target)) {
    view_.Select(target);
    view_.Click(target);
  }
  return true;
}

bool TreeFiller::HasChildren(NodeId node) const {
  return profile_.tags.at(traits_.children).Seek(tables::IntegerKey(node)).has_value();
}

TreeFiller::Level& TreeFiller::Open(NodeId parent) {
  const auto [level, is_new] =
      levels_.try_emplace(parent, Level{.paged = {tables::IntegerKey(parent), 0}});
  // Add gives a placeholder only to nodes with children, so only those have one to remove, once,
  // when the level is created.
  if (is_new && parent != kRoot && HasChildren(parent)) view_.Remove({parent, Role::Placeholder});
  return level->second;
}

std::vector<std::pair<TreeFiller::Place, TreeFiller::Node>> TreeFiller::Unshown(NodeId parent,
                                                                                const Level& level,
                                                                                size_t most) const {
  std::vector<std::pair<Place, Node>> children;
  const tables::Tag& tag = profile_.tags.at(traits_.children);
  // Starts at the last paged key itself; entries already shown, by paging or by a jump, are
  // skipped below.
  for (const tables::IndexEntry entry : tag.Scan({level.paged.first, tables::IntegerKey(parent)})) {
    const Node node = NodeAt(entry.record);
    if (shown_.contains(node.id)) continue;
    children.emplace_back(Place(entry.key, entry.record), node);
    if (children.size() == most) break;
  }
  return children;
}

std::optional<profile::NodeId> TreeFiller::AddPage(NodeId parent, Level& level,
                                                   std::optional<NodeId> last_wanted) {
  // One more than a page tells whether any remain: with 100 children no page item appears, with
  // 101 the last becomes the page item instead of a node.
  const auto children = Unshown(parent, level, kPageSize + 1);
  size_t added = 0;
  for (const auto& [place, node] : children) {
    if (added++ == kPageSize) {
      SetPageItem(parent, level, true);
      break;
    }
    Add(node, place, level);
    level.paged = place;
    if (node.id == last_wanted) break;
  }
  if (children.empty()) return std::nullopt;
  return children.front().second.id;
}

void TreeFiller::AddForJump(const Node& node) {
  const NodeId parent = node.parent_id;
  // The top level has no node that the user could open for the rest, so it starts with a page.
  if (parent == kRoot && !levels_.contains(kRoot)) Expand({kRoot});
  Level& level = Open(parent);
  if (traits_.shows_elder_siblings && !shown_.contains(node.id)) AddPage(parent, level, node.id);
  // Asked again because the page may have ended before reaching the node, which is then added
  // alone, ahead of the paged part.
  if (!shown_.contains(node.id)) {
    Place place = PlaceOf(node);
    Add(node, place, level);
    level.ahead.emplace(std::move(place), node.id);
  }
  const bool complete = Unshown(parent, level, 1).empty();
  if (complete) SetPageItem(parent, level, false);
  if (parent != kRoot) Opened(parent, complete || level.opened_by_user);
}

void TreeFiller::Add(const Node& node, const Place& place, const Level& level) {
  if (!shown_.insert(node.id).second) return;
  // The top level only grows at its end; below it, siblings stay in order.
  std::optional<NodeKey> before;
  if (node.parent_id != kRoot) {
    if (level.has_page_item) before = {node.parent_id, Role::NextPage};
    // The nearest jumped-to sibling further on takes precedence over the page item: with places 40
    // and 70 ahead, a node at 55 goes before 70.
    if (const auto next = level.ahead.upper_bound(place); next != level.ahead.end()) {
      before = {next->second};
    }
  }
  const bool has_children = HasChildren(node.id);
  view_.Add(node.parent_id, ItemOf(node, has_children), before);
  if (has_children) {
    view_.Add(node.id,
              {{node.id, Role::Placeholder},
               services_.texts.ReadString(Text::XXF000_ZeroItem),
               traits_.placeholder},
              std::nullopt);
  }
}

void TreeFiller::SetPageItem(NodeId parent, Level& level, bool wanted) {
  // Stores the new state and stops if it is the old one, so the view never gets a second page item
  // or a removal of none.
  if (std::exchange(level.has_page_item, wanted) == wanted) return;
  const NodeKey key{parent, Role::NextPage};
  if (!wanted) return view_.Remove(key);
  view_.Add(parent, {key, services_.texts.ReadString(Text::XXLog_NextRecords)}, std::nullopt);
}

}  // namespace zol::queries
