/*
 * Fills the call tree and the source tree page by page into a FakeView and checks order, images
 * and selection. The fillers change the view only through the TreeView calls, and the tests read
 * its maps afterwards. ImportMethods makes 250 methods, more than two pages of 100.
 */
#include "queries/trees.h"

#include <gmock/gmock.h>

#include "support/log_builder.h"

namespace zol::queries {
namespace {

using profile::kRoot;
using profile::NodeId;
using Role = NodeKey::Role;

struct FakeView : TreeView {
  // A node may be added only once, even if a jump brought it in before its page. Without a before
  // it goes to the end.
  void Add(NodeId parent, TreeItem item, std::optional<NodeKey> before) override {
    EXPECT_TRUE(items.emplace(item.key, item).second) << "added twice: " << item.key.id;
    auto& keys = children[parent];
    keys.insert(before ? std::ranges::find(keys, *before) : keys.end(), item.key);
  }
  void Remove(NodeKey key) override {
    EXPECT_EQ(items.erase(key), 1);
    // Looks in the list of key.id, which suits a next-page row: it carries the id of the node
    // whose children it ends.
    std::erase(children[key.id], key);
  }
  void SetImage(NodeId node, Image image) override { items.at({node}).image = image; }
  void Select(NodeId node) override { selected = items.at({node}).key.id; }
  bool IsSelected(NodeId node) const override { return node == selected; }
  void Click(NodeId) override { ++clicks; }

  std::map<NodeKey, TreeItem> items;
  std::map<NodeId, std::vector<NodeKey>> children;
  NodeId selected = kRoot;
  int clicks = 0;
};

struct TreePagingTest : test::WithImport {
  /// 250 methods, each run once at this depth. At depth 2, main calls them.
  void ImportMethods(int depth) {
    std::string steps = "main:1:1";
    for (int i = 100; i < 350; ++i) {
      steps += " m" + std::to_string(i) + ":1:" + std::to_string(depth);
    }
    Import(test::LogOf(steps));
  }

  FakeView view;
};

TEST_F(TreePagingTest, CalleesComeInPagesAndInOrderAroundThoseJumpedTo) {
  ImportMethods(2);
  CallTreeFiller tree(*imported, services, view);
  // A reference into a std::map stays valid while other nodes are added, so callees follows each
  // step below.
  const auto& callees = view.children[1];
  EXPECT_FALSE(tree.Locate(999));
  ASSERT_TRUE(tree.Locate(251));
  ASSERT_TRUE(tree.Locate(251));
  EXPECT_EQ(view.clicks, 1);
  EXPECT_THAT(callees, testing::ElementsAre(NodeKey{252}));
  EXPECT_EQ(view.items.at({1}).image, Image::PartlyOpenRun);

  tree.Expand({1});
  tree.Expand({1});
  // The node jumped to, a page of 100 and the next-page row. The second Expand must add nothing.
  EXPECT_EQ(callees.size(), 1 + 100 + 1);
  EXPECT_EQ(callees.back().role, Role::NextPage);
  EXPECT_EQ(view.items.at({1}).image, Image::Method);
  tree.Expand({1, Role::NextPage});
  EXPECT_EQ(callees.size(), 1 + 200 + 1);
  // The first page holds nodes 3 to 102, so the selection moves to the first node of the new page.
  EXPECT_EQ(view.selected, 103);
  tree.Expand({1, Role::NextPage});
  EXPECT_EQ(callees.size(), 250);
  EXPECT_TRUE(std::ranges::is_sorted(callees));
}

TEST_F(TreePagingTest, AnEarlyJumpLeavesTheWholeTopLevelReachable) {
  ImportMethods(1);
  CallTreeFiller tree(*imported, services, view);
  ASSERT_TRUE(tree.Locate(240));
  tree.Expand({kRoot, Role::NextPage});
  tree.Expand({kRoot, Role::NextPage});
  // main and its 250 methods all stand at the top, and no next-page row is left.
  EXPECT_EQ(view.children[kRoot].size(), 251);
}

TEST_F(TreePagingTest, AMethodBeyondTheFirstPageIsLocated) {
  ImportMethods(2);
  SourceTreeFiller tree(*imported, services, view);
  EXPECT_FALSE(tree.Locate(0));
  ASSERT_TRUE(tree.Locate(241));
  // main is method 1 and m100 is method 2, so method 241 is m339.
  EXPECT_EQ(view.items.at({view.selected}).text, "m339");
  EXPECT_EQ(view.items.at({view.selected}).image, Image::MissingMethod);
  EXPECT_EQ(MethodOfNode(*imported, view.selected), 241);
}

}  // namespace
}  // namespace zol::queries
