#include "app/runtime/GenericSearchTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyk::library {
namespace {

using Path = GenericSearchTree<std::string>::PathList;

TEST(GenericSearchTreeTest, SetDataCreatesThePathWithFactoryValues) {
  GenericSearchTree<std::string> tree([] { return std::string("new"); });
  tree.SetData({"a", "b"}, "value");
  EXPECT_EQ(tree.GetData({"a"}), "new");
  EXPECT_EQ(tree.GetData({"a", "b"}), "value");
  EXPECT_EQ(tree.Count(), 2);
}

TEST(GenericSearchTreeTest, AnEmptySegmentEndsThePath) {
  GenericSearchTree<int> tree;
  tree.SetData({"a", "", "c"}, 5);
  EXPECT_EQ(tree.GetData({"a"}), 5);
  EXPECT_EQ(tree.Count(), 1);
  EXPECT_EQ(tree.GetData({"a", ""}), 0);  // look-ups never match an empty segment
}

TEST(GenericSearchTreeTest, LookUpsCreateNothing) {
  GenericSearchTree<int> tree;
  EXPECT_EQ(tree.GetData({"x", "y"}), 0);
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_FALSE(tree.GetDataInChildren({"x"}).has_value());
  EXPECT_EQ(tree.GetAllLeafNodes(), (std::vector<int>{0}));  // the root's value
}

TEST(GenericSearchTreeTest, RemoveDropsTheSubtreeButNotTheCount) {
  GenericSearchTree<std::string> tree;
  tree.SetData({"a"}, "a");
  tree.SetData({"a", "b"}, "b");
  tree.SetData({"a", "b", "c"}, "c");
  tree.RemoveData({"a", "b"});
  auto below = tree.GetDataInChildren({"a"});
  ASSERT_TRUE(below.has_value());
  EXPECT_EQ(*below, (std::vector<std::string>{"a"}));
  EXPECT_EQ(tree.Count(), 3);
  tree.RemoveData({"missing", "x"});  // nothing
  tree.RemoveData({});
}

TEST(GenericSearchTreeTest, ListingsArePreOrderInChildOrder) {
  GenericSearchTree<std::string> tree;
  tree.SetData({"a"}, "a");
  tree.SetData({"a", "b"}, "b");
  tree.SetData({"a", "b", "c"}, "c");
  tree.SetData({"a", "d"}, "d");
  EXPECT_EQ(tree.GetAllNodes(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(tree.GetAllLeafNodes(), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(*tree.GetDataInChildren({"a", "b"}), (std::vector<std::string>{"b", "c"}));
}

TEST(GenericSearchTreeTest, EditDataChangesTheValueInPlace) {
  GenericSearchTree<std::vector<int>> tree;
  tree.EditData({"tag", "id"}, [](std::vector<int>& pList) { pList.push_back(1); });
  tree.EditData({"tag", "id"}, [](std::vector<int>& pList) { pList.push_back(2); });
  EXPECT_EQ(tree.GetData({"tag", "id"}), (std::vector<int>{1, 2}));
  EXPECT_EQ(tree.GetData({"TAG", "id"}), std::vector<int>{});  // exact, case-sensitive
}

}  // namespace
}  // namespace vyk::library
