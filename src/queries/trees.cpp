/*
 * Adapts TreeFiller to the source tree and the call tree, and chooses the pictures and names of
 * their nodes. Each filler passes its traits to the base and supplies the hooks that turn a record
 * or an id into a node, a place and an item. A Locate method finds a record through a tag and
 * leaves the rest to JumpTo, which calls back into those hooks. MethodOfNode and QualifiedName
 * read the source tree directly and need no filler.
 */
#include "queries/trees.h"

#include <QString>

#include "profile/find.h"
#include "profile/source_tree.h"

namespace zol::queries {
namespace {

using profile::NodeKind;
using profile::TagId;
using tables::IntegerKey;

struct KindImages {
  Image found;
  // Defaults to the other picture, so a kind listed with one image has no missing form;
  // ImageOfNode recognises that by their equality.
  Image missing = found;
};

KindImages ImagesOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::OtherSource:
      return {Image::Unknown};
    case NodeKind::Library:
      return {Image::Library};
    case NodeKind::ClassLibrary:
      return {Image::ClassLibrary, Image::MissingClassLibrary};
    case NodeKind::Form:
      return {Image::Form, Image::MissingForm};
    case NodeKind::Program:
    case NodeKind::Tsql:
      return {Image::Program, Image::MissingProgram};
    case NodeKind::Database:
      return {Image::Database, Image::MissingDatabase};
    case NodeKind::Report:
      return {Image::Report, Image::MissingReport};
    case NodeKind::Label:
      return {Image::Label, Image::MissingLabel};
    case NodeKind::Method:
    case NodeKind::Procedure:
      return {Image::Method, Image::MissingMethod};
    case NodeKind::Member:
      return {Image::Member};
    case NodeKind::Owner:
      return {Image::Owner};
    default:
      return {Image::Class};
  }
}

Image ImageOfNode(const profile::SourceNode& node, const profile::Lookup& lookup) {
  const auto [found, missing] = ImagesOf(node.kind);
  // Without a separate missing picture, or without a target to look up, there is nothing to
  // decide.
  if (found == missing || node.target_id == 0) return found;
  // Methods and procedures share this image, and their target is a method; for the remaining kinds
  // it is a source, looked up below.
  if (found == Image::Method) {
    return (lookup.MethodOf(node.target_id).flags & profile::Method::kNotFound) != 0 ? missing
                                                                                     : found;
  }
  const profile::Source& source = lookup.SourceOf(node.target_id);
  // A source with id 0 stands for none found, which is shown as unknown and not as missing.
  if (source.id == 0) return Image::Unknown;
  return source.missing() ? missing : found;
}

/// At most 30 characters: of a path, the drive and the name of the file stay.
std::string Shortened(const std::string& caption) {
  // Measured as a QString so that a letter of several UTF-8 bytes does not count several times.
  const QString text = QString::fromStdString(caption);
  // For C:\work\data\main.prg the first backslash is at 2 and the last at 12 of 21 characters,
  // giving 5 on the left and 10 on the right. Without a backslash both searches return -1, giving
  // 2 and the whole length plus 2.
  const int left = static_cast<int>(text.indexOf('\\')) + 3;
  const int right = static_cast<int>(text.size() - text.lastIndexOf('\\')) + 1;
  return core::GetShortTextMiddle(caption, 30, left, right, "...");
}

}  // namespace

Image ImageOf(NodeKind kind) { return ImagesOf(kind).found; }

SourceTreeFiller::SourceTreeFiller(const profile::Profile& profile, core::Services& services,
                                   TreeView& view)
    : TreeFiller(profile, services, view,
                 {.children = TagId::NodesByCaption,
                  .placeholder = Image::None,
                  .shows_elder_siblings = true,
                  .clicks_when_selected = true,
                  .jump_status = Text::XXF000_valDtl_SearchNodeOfSourceTree}) {}

bool SourceTreeFiller::Locate(profile::MethodId method) {
  const tables::Tag& by_target = profile_.tags.at(TagId::NodesByTarget);
  // A target id can be that of a source or of a method, so the kind is part of the key; a
  // procedure is tried before a method.
  auto record = by_target.Seek(IntegerKey(method, static_cast<int>(NodeKind::Procedure)));
  if (!record) record = by_target.Seek(IntegerKey(method, static_cast<int>(NodeKind::Method)));
  return record && profile_.source_tree[*record].IsMethod() && JumpTo(*record);
}

TreeFiller::Node SourceTreeFiller::NodeAt(RecordNumber record) const {
  const profile::SourceNode node = profile_.source_tree[record];
  return {node.id, node.parent_id, record};
}

std::optional<TreeFiller::Node> SourceTreeFiller::Find(NodeId id) const {
  const auto record = profile_.tags.at(TagId::NodesById).Seek(IntegerKey(id));
  if (!record) return std::nullopt;
  return NodeAt(*record);
}

// The key depends on the caption, so it is not rebuilt here but looked up among the siblings, at a
// cost that grows with their number. A node that the tag lacks gets an empty place.
TreeFiller::Place SourceTreeFiller::PlaceOf(const Node& node) const {
  for (const auto [key, record] : ScanOf(profile_, TagId::NodesByCaption, node.parent_id)) {
    if (record == node.record) return Place(key, record);
  }
  return {};
}

TreeItem SourceTreeFiller::ItemOf(const Node& node, bool /*has_children*/) const {
  const profile::SourceNode row = profile_.source_tree[node.record];
  const std::string caption = profile::ShownCaption(row, texts(), profile_.code_page);
  // Captions of the top level stay whole; those below it are shortened.
  return {{node.id},
          node.parent_id == profile::kRoot ? caption : Shortened(caption),
          ImageOfNode(row, lookup_)};
}

CallTreeFiller::CallTreeFiller(const profile::Profile& profile, core::Services& services,
                               TreeView& view)
    : TreeFiller(profile, services, view,
                 {.children = TagId::RunsByParent,
                  .placeholder = Image::Method,
                  .shows_elder_siblings = false,
                  .clicks_when_selected = false,
                  .jump_status = Text::XXF000_valDtl_SearchNodeOfCallTree}) {}

// Seeks a run by the log row it begins at; JumpTo is not called if there is none.
bool CallTreeFiller::Locate(profile::RowId first_row) {
  const auto record = profile_.tags.at(TagId::RunsByFirstRow).Seek(IntegerKey(first_row));
  return record && JumpTo(*record);
}

TreeFiller::Node CallTreeFiller::NodeAt(RecordNumber record) const {
  const profile::Run run = profile_.call_tree[record];
  return {run.id, run.parent_id, record};
}

std::optional<TreeFiller::Node> CallTreeFiller::Find(NodeId id) const {
  const auto record = FindRunRecord(profile_, id);
  if (!record) return std::nullopt;
  return NodeAt(*record);
}

// Built from the ids alone, without a scan. It must match the keys of RunsByParent, since
// TreeFiller compares these places with ones read from that tag.
TreeFiller::Place CallTreeFiller::PlaceOf(const Node& node) const {
  return {IntegerKey(node.parent_id, node.id), node.record};
}

TreeItem CallTreeFiller::ItemOf(const Node& node, bool has_children) const {
  const profile::MethodId method = profile_.call_tree[node.record].method_id;
  // A run with callees starts as unopened, and Opened changes its picture later; one without looks
  // like an opened run from the start.
  return {{node.id},
          profile_.code_page.Decode(lookup_.MethodOf(method).name),
          has_children ? Image::UnopenedRun : Image::Method};
}

void CallTreeFiller::Opened(NodeId node, bool fully) {
  // A jump that leaves callees unshown marks the run as partly open, until the user opens it or
  // the last callee is added.
  SetImage(node, fully ? Image::Method : Image::PartlyOpenRun);
}

std::optional<profile::MethodId> MethodOfNode(const profile::Profile& profile,
                                              profile::NodeId node) {
  const auto row = FindByKey(profile, profile.source_tree, TagId::NodesById, IntegerKey(node));
  // A node that does not exist and one that is no method both give no value.
  if (!row || !row->IsMethod()) return std::nullopt;
  return row->target_id;
}

std::string QualifiedName(const profile::Profile& profile, profile::NodeId node,
                          const core::Texts& texts) {
  const auto find = [&](profile::NodeId id) {
    return FindByKey(profile, profile.source_tree, TagId::NodesById, IntegerKey(id));
  };
  auto row = find(node);
  if (!row) return "";
  // Nodes with a text of their own are returned by that alone, with no prefix.
  if (profile::TextOfNode(*row)) return profile::ShownCaption(*row, texts, profile.code_page);
  // Stays in the profile's code page while the captions are joined and is decoded once at the end.
  std::string name = row->caption;
  std::unordered_set<profile::NodeId> met;  // The parents of a damaged tree can lead in a circle.
  // Climbs while the current node is a member or a method. Click in member button of class form
  // becomes button::Click, then form.button::Click, and the class ends the loop. A method directly
  // under another kind of node keeps its bare name.
  while ((row->kind == NodeKind::Member || row->kind == NodeKind::Method) &&
         met.insert(row->id).second) {
    // Depends on the child, so it must be chosen before the row is replaced by its parent.
    const char* separator = row->kind == NodeKind::Member ? "." : "::";
    row = find(row->parent_id);
    if (!row) break;
    if (row->kind == NodeKind::Class || row->kind == NodeKind::Member) {
      name.insert(0, row->caption + separator);
    }
  }
  return profile.code_page.Decode(name);
}

}  // namespace zol::queries
