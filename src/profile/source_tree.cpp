/*
 * Builds the tree of kinds, files, owners and methods that stands for the sources of a profile,
 * and words its captions. GenerateSourceTree groups sources by kind and methods by source, feeds
 * them to a TreeBuilder in that nesting, appends the finished nodes to the table and then indexes
 * it. RepairIdentities instead walks an existing tree once and rewrites the digests in place.
 * TextOfNode and ShownCaption go from a stored node back to the wording of the language.
 */
#include "profile/source_tree.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/strings.h"
#include "profile/blocks.h"
#include "profile/indexes.h"
#include "profile/lookup.h"
#include "profile/totals.h"

namespace zol::profile {
namespace {

NodeKind NodeKindOf(SourceKind kind) {
  switch (kind) {
    case SourceKind::ClassLibrary:
      return NodeKind::ClassLibrary;
    case SourceKind::Form:
      return NodeKind::Form;
    case SourceKind::Program:
      return NodeKind::Program;
    case SourceKind::Database:
      return NodeKind::Database;
    case SourceKind::Report:
      return NodeKind::Report;
    case SourceKind::Label:
      return NodeKind::Label;
    case SourceKind::Tsql:
      return NodeKind::Tsql;
    case SourceKind::Library:
      return NodeKind::Library;
    // Kinds without a case of their own share this node kind, so a new source kind needs a case to
    // be shown apart.
    default:
      return NodeKind::OtherSource;
  }
}

/// What a node that groups others under a kind or a file is called: the files that were not found,
/// the classes, the owners or the procedures.
std::optional<Text> GroupCaptionOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::OtherSource:
      return Text::TypeObj_LostFiles_C;
    case NodeKind::Class:
      return Text::TypeObj_Classes_C;
    case NodeKind::Owners:
      return Text::TypeObj_Owners_C;
    case NodeKind::Procedure:
      return Text::TypeObj_ProcFuncs_C;
    default:
      return std::nullopt;
  }
}

// In a class library the path "a.b.m" gives a class "a" and a member "b". In a form, report or
// label the outermost object is already a member, and in T-SQL it is an owner.
NodeKind MemberKind(SourceKind source, bool outermost) {
  if (source == SourceKind::Tsql) return NodeKind::Owner;
  const bool holds_objects =
      source == SourceKind::Form || source == SourceKind::Report || source == SourceKind::Label;
  return outermost && !holds_objects ? NodeKind::Class : NodeKind::Member;
}

std::string_view LastComponent(std::string_view path) {
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  return platform::Trim(path.substr(path.rfind('.') + 1), " ");
}

// Collects the nodes in memory. The calls must nest: BeginKind, then BeginSource for each source
// of that kind, then AddMethod for each method of that source, because each call hangs its nodes
// under what the one before it set. A parent is added before its children, so the finished list
// can be read in one pass.
class TreeBuilder {
 public:
  TreeBuilder(const core::Texts& texts, platform::CodePage code_page)
      : texts_(texts), code_page_(code_page) {
    // The root goes in first, so the ids that Add takes from the size of the list start at 1. Its
    // identity is blank rather than a digest.
    nodes_.push_back({.parent_id = kNone, .id = kRoot, .kind = NodeKind::Root});
    nodes_.back().identity.fill(' ');
  }

  const std::vector<SourceNode>& nodes() const { return nodes_; }

  void BeginKind(SourceKind kind, bool has_missing_files) {
    const auto add = [this](NodeId parent, NodeKind node_kind, Text caption) {
      return Add(parent, node_kind, 0, Caption(caption), Caption(caption));
    };
    kind_node_ = add(kRoot, NodeKindOf(kind), CaptionOf(NodeKindOf(kind)));
    // The flag must be true if any source of the kind with a file of its own is missing:
    // lost_node_ is not reset here, and BeginSource would hang the file under the node of an
    // earlier kind.
    if (has_missing_files) {
      lost_node_ = add(kind_node_, NodeKind::OtherSource, *GroupCaptionOf(NodeKind::OtherSource));
    }
  }

  void BeginSource(const Source& source) {
    // A fresh File also forgets the group nodes and members of the previous source, so equal paths
    // in two files get separate nodes.
    file_ = {.kind = source.kind,
             .path = std::string(platform::TrimRight(source.path.text(), " ")),
             .node = kind_node_};
    // The methods then hang under the kind node, while the path still goes into their identities.
    if (source.kind == SourceKind::Library) return;  // Such code has no file to show.
    file_.node = Add(source.missing() ? lost_node_ : kind_node_, NodeKindOf(source.kind), source.id,
                     file_.path, file_.path);
  }

  void AddMethod(const Method& method) {
    std::string_view path = platform::TrimRight(method.name, " ");
    // This must come before the path is examined, or the dots of the command would be split into
    // owners.
    if (IsEventCommand(path)) {
      AddInFile(file_.node, NodeKind::Procedure, method.id, path, path);
      return;
    }
    // The first component of a form's method is dropped: "f.cmdOk.Click" becomes "cmdOk.Click", a
    // method Click under the member cmdOk. A name without a dot stays whole, since npos + 1 is 0.
    if (file_.kind == SourceKind::Form) path.remove_prefix(path.find('.') + 1);
    const bool is_method = platform::Contains(path, ".");
    // A dotted T-SQL name such as "dbo.Fill" stands under its owner but is still a procedure.
    const NodeKind kind =
        is_method && file_.kind != SourceKind::Tsql ? NodeKind::Method : NodeKind::Procedure;
    AddInFile(is_method ? OwnerOf(path) : Procedures(), kind, method.id, LastComponent(path), path);
  }

 private:
  struct File {
    SourceKind kind{};
    std::string path;
    NodeId node = kRoot;
    NodeId classes = kRoot;  ///< The two group nodes, once they exist.
    NodeId procedures = kRoot;
    std::unordered_map<std::string, NodeId> members;  ///< By their whole path.
  };

  /// The node of the last object in a method path; those that are missing are created.
  NodeId OwnerOf(std::string_view path) {
    NodeId owner = Classes();
    const size_t first_dot = path.find('.');
    // Each dot ends one prefix: "a.b.m" visits "a" and then "a.b", and the part after the last dot
    // is left to the caller.
    for (size_t dot = first_dot; dot != std::string_view::npos; dot = path.find('.', dot + 1)) {
      const std::string_view member = path.substr(0, dot);
      // The key is the whole prefix, so "a.x" and "b.x" are two nodes. A new entry starts
      // value-initialized, and the test below relies on kRoot being that value. The reference
      // stays valid because AddInFile does not touch the map.
      NodeId& node = file_.members[std::string(member)];
      if (node == kRoot) {
        node = AddInFile(owner, MemberKind(file_.kind, dot == first_dot), kNone,
                         LastComponent(member), LastComponent(member));
      }
      owner = node;
    }
    return owner;
  }

  NodeId Classes() {
    // Here the classes stand directly under the file node, which for a library is the kind node.
    // Other sources get a group in between.
    if (file_.kind == SourceKind::ClassLibrary || file_.kind == SourceKind::Library) {
      return file_.node;
    }
    return Group(file_.classes,
                 file_.kind == SourceKind::Tsql ? NodeKind::Owners : NodeKind::Class);
  }

  NodeId Procedures() { return Group(file_.procedures, NodeKind::Procedure); }

  // Creates the group on first use and notes it through the reference, so a file without
  // procedures shows no empty group. The kind must be one for which GroupCaptionOf has a text,
  // since the result is dereferenced unchecked.
  NodeId Group(NodeId& node, NodeKind kind) {
    if (node == kRoot) {
      const std::string caption = Caption(*GroupCaptionOf(kind));
      node = AddInFile(file_.node, kind, 0, caption, caption);
    }
    return node;
  }

  NodeId AddInFile(NodeId parent, NodeKind kind, std::int32_t target, std::string_view caption,
                   std::string_view name) {
    // The file's path is part of the digest, so a procedure "Main" in two files has two
    // identities.
    return Add(parent, kind, target, caption, (file_.path + "~").append(name));
  }

  NodeId Add(NodeId parent, NodeKind kind, std::int32_t target, std::string_view caption,
             std::string_view identity) {
    const auto id = static_cast<NodeId>(nodes_.size());
    nodes_.push_back({parent, id, kind, target, std::string(caption), platform::Sha1(identity)});
    return id;
  }

  std::string Caption(Text text) const { return code_page_.EncodeNearest(texts_.ReadString(text)); }

  const core::Texts& texts_;
  platform::CodePage code_page_;
  std::vector<SourceNode> nodes_;
  NodeId kind_node_ = kRoot;
  NodeId lost_node_ = kRoot;
  File file_;
};

void BuildNodes(Profile& profile, core::Services& services) {
  core::LongOperation operation(
      services, services.texts.ReadString(Text::XXF000_valDtl_GenSourceTree),
      {.total = profile.sources.size(),
       .timing_line = services.texts.ReadString(Text::XXLog_ReadLogS_SourceTree)});
  // The map is ordered, so the kinds appear in the order of their SourceKind values, and within a
  // kind the sources keep their table order.
  std::map<SourceKind, std::vector<Source>> sources_by_kind;
  for (const Source& source : profile.sources) sources_by_kind[source.kind].push_back(source);
  std::unordered_map<SourceId, std::vector<Method>> methods_by_source;
  for (const Method& method : profile.methods)
    methods_by_source[method.source_id].push_back(method);

  TreeBuilder builder(services.texts, profile.code_page);
  for (const auto& [kind, sources] : sources_by_kind) {
    builder.BeginKind(kind, std::ranges::any_of(sources, &Source::missing));
    for (const Source& source : sources) {
      builder.BeginSource(source);
      // Moving the list out is fine as long as source ids are unique. A source without methods
      // gets an empty list, and methods whose source is not in the table are never added.
      std::vector<Method> methods = std::move(methods_by_source[source.id]);
      std::ranges::stable_sort(methods, {}, &Method::id);
      for (const Method& method : methods) builder.AddMethod(method);
      operation.Step();
    }
  }
  profile.source_tree.Append(builder.nodes());
}

}  // namespace

void GenerateSourceTree(Profile& profile, core::Services& services) {
  BuildNodes(profile, services);
  CreateIndexes(profile, {TableId::SourceTree}, services);
}

void RepairIdentities(Profile& profile, core::Services& services) {
  core::LongOperation operation(services,
                                UpdateText(services, Text::XXLog_UpdateSourceTree,
                                           ColumnName<SourceTree>(&SourceNode::identity)),
                                {.total = profile.source_tree.size()});
  const Lookup lookup(profile);
  IdMap<std::string> files;  // By node: the caption of the file that it is or lies in.
  // The identity is the key of a tag, so the index is dropped before the records change and built
  // anew afterwards.
  DropIndex(profile, TableId::SourceTree);
  UpdateAll(profile.source_tree, operation, [&](tables::RecordNumber, SourceNode& node) {
    // Kind and group nodes have target 0. Methods have a target too, so the kind must also be
    // tested, which rests on the order of the NodeKind enumerators.
    const bool is_file = node.target_id > 0 && node.kind >= NodeKind::ClassLibrary;
    // Anything below a file inherits the name from its parent, whose entry must already be there.
    const std::string file = is_file ? node.caption : files.Get(node.parent_id);
    files[node.id] = file;
    if (node.IsMethod()) {
      // The caption of a method holds just its last component, so the digest is taken from the
      // full name in the method table.
      const Method& method = lookup.MethodOf(node.target_id);
      std::string name(platform::TrimRight(lookup.SourceOf(method.source_id).path.text(), " "));
      node.identity =
          platform::Sha1(name.append("~").append(platform::TrimRight(method.name, " ")));
    } else if (is_file || node.parent_id == kRoot) {
      node.identity = platform::Sha1(node.caption);
    } else if (node.id != kRoot) {
      // The root matches no branch and keeps the identity it has.
      node.identity = platform::Sha1(file + "~" + node.caption);
    }
  });
  CreateIndexes(profile, {TableId::SourceTree}, services);
}

Text CaptionOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::ClassLibrary:
      return Text::TypeObj_Source_V_C;
    case NodeKind::Form:
      return Text::TypeObj_Source_S_C;
    case NodeKind::Program:
      return Text::TypeObj_Source_P_C;
    case NodeKind::Database:
      return Text::TypeObj_Source_D_C;
    case NodeKind::Report:
      return Text::TypeObj_Source_R_C;
    case NodeKind::Label:
      return Text::TypeObj_Source_L_C;
    case NodeKind::Tsql:
      return Text::TypeObj_Source_TSQL_C;
    case NodeKind::Library:
      return Text::TypeObj_Source_SE_C;
    case NodeKind::OtherSource:
      return Text::TypeObj_Source_U_C;
    case NodeKind::Method:
      return Text::TypeObj_Method_C;
    case NodeKind::Procedure:
      return Text::TypeObj_Procedure_C;
    case NodeKind::Member:
      return Text::TypeObj_Member_C;
    default:
      return Text::TypeObj_Class_C;
  }
}

std::optional<Text> TextOfNode(const SourceNode& node) {
  if (node.id == kRoot || node.target_id != 0) return std::nullopt;
  // The parent decides, because one kind can have two texts: OtherSource under the root is a kind
  // of source, but deeper down it is the group of missing files.
  return node.parent_id == kRoot ? CaptionOf(node.kind) : GroupCaptionOf(node.kind);
}

std::string ShownCaption(const SourceNode& node, const core::Texts& texts,
                         platform::CodePage code_page) {
  if (const auto text = TextOfNode(node)) {
    std::string wording = texts.ReadString(*text);
    const std::string_view stored = platform::TrimRight(node.caption, " ");
    // Both encodings are tried because either may have been stored. On a match the wording itself
    // is returned, with the letters that the code page lost.
    if (stored == code_page.EncodeNearest(wording) || stored == code_page.Encode(wording)) {
      return wording;
    }
  }
  return code_page.Decode(node.caption);
}

bool IsEventCommand(std::string_view method_name) { return platform::Contains(method_name, "..."); }

}  // namespace zol::profile
