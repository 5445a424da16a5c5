// The limits every list keeps, for the item lists and the tuning list alike:
// at most 99 entries and at least one, enforced silently, and an Esc in the
// browser that leaves the list as it was.

#include <type_traits>

#include "editor/item_editing.h"
#include "editor/tuning_editing.h"
#include "tests/editor/editor_test_support.h"

namespace {

// Gives the typed tests one interface to the item functions. Tunings must offer the same static
// members, since the tests reach the editors only through TypeParam; a further kind of list needs
// a struct of this shape and an entry in Kinds.
struct Items {
  using List = ItemList;
  static List Numbered(int count) { return NumberedItems(count); }
  static void Add(List& list, std::int16_t& count) { AddItem(list, count); }
  static void Delete(List& list, std::int16_t& count) { DeleteItem(list, count); }
  static void Modify(List& list, std::int16_t count) { ModifyItem(list, count); }
  static std::string AddKeys() { return "Added\r" + EndAddFromStart(); }
  static void ExpectAddedLast(const List& list, const List& before) {
    EXPECT_EQ(NameText(list[99].name), "Added");
    EXPECT_EQ(list[99].count, 0);
    EXPECT_TRUE(SameItemBytes(list[98], before[98]));
  }
};

struct Tunings {
  using List = TuningList;
  static List Numbered(int count) { return NumberedTunings(count); }
  static void Add(List& list, std::int16_t& count) { AddTuning(list, count, SharpNames); }
  static void Delete(List& list, std::int16_t& count) { DeleteTuning(list, count); }
  static void Modify(List& list, std::int16_t count) { ModifyTuning(list, count, SharpNames); }
  // The first Enter ends the name and the second accepts the string notes as they open, which
  // ExpectAddedLast expects to be note 1 on each string.
  static std::string AddKeys() { return "Open\r\r"; }
  static void ExpectAddedLast(const List& list, const List& before) {
    EXPECT_TRUE(SameTuningBytes(list[99], MakeTuning("Open", {1, 1, 1, 1, 1, 1})));
    EXPECT_TRUE(SameTuningBytes(list[98], before[98]));
    // The name box and the string-note editor are blanked behind them.
    EXPECT_EQ(ScreenText(), Blanks(80 * 25));
  }
};

template <typename Kind>
struct ListGuardTest : ::testing::Test, HeadlessScreen {
  using List = typename Kind::List;
};

// Googletest calls GetName for each type to label the suite. Whatever is not Items is labelled
// Tunings, so a third kind needs a branch here.
struct KindNames {
  template <typename Kind>
  static std::string GetName(int) {
    return std::is_same_v<Kind, Items> ? "Items" : "Tunings";
  }
};

using Kinds = ::testing::Types<Items, Tunings>;
TYPED_TEST_SUITE(ListGuardTest, Kinds, KindNames);

TYPED_TEST(ListGuardTest, AddAppendsUpToNinetyNineEntriesAndThenDoesNothing) {
  // 98 leaves room for one more entry, 99 is full, and -1 is a count no list can have, which Add
  // must refuse instead of writing near index 0.
  for (const std::int16_t before : {std::int16_t{98}, std::int16_t{99}, std::int16_t{-1}}) {
    SCOPED_TRACE(before);
    // A refused Add leaves its script unread. A new device drops those keys before the next pass.
    StartConsole(this->device = HeadlessDevice{});
    typename TestFixture::List list = TypeParam::Numbered(std::max<int>(before, 0));
    const typename TestFixture::List old = list;
    std::int16_t count = before;
    const std::string keys = TypeParam::AddKeys();
    this->device.AddKeys(keys);
    TypeParam::Add(list, count);
    if (before == 98) {
      EXPECT_EQ(count, 99);
      TypeParam::ExpectAddedLast(list, old);
    } else {
      EXPECT_EQ(count, before);
      EXPECT_TRUE(SameLists(list, old));
      // The full script is still waiting, so the guard acted before the name was asked for.
      EXPECT_EQ(this->device.KeysLeft(), keys.size());
      EXPECT_EQ(ScreenText(), Blanks(80 * 25));
    }
  }
}

TYPED_TEST(ListGuardTest, EmptyOrSingleEntryListsAreLeftAloneWithoutReadingAKey) {
  // Three entries are really filled while the counts passed say one, none or fewer, so a wrong
  // deletion would be visible. The waiting keys, Enter and y, would confirm one if they were read.
  typename TestFixture::List list = TypeParam::Numbered(3);
  const typename TestFixture::List before = list;
  this->device.AddKeys("\ry");
  std::int16_t one = 1;
  std::int16_t none = 0;
  TypeParam::Delete(list, one);
  TypeParam::Delete(list, none);
  TypeParam::Modify(list, 0);
  TypeParam::Modify(list, -4);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(none, 0);
  EXPECT_TRUE(SameLists(list, before));
  EXPECT_EQ(this->device.KeysLeft(), 2u);
  EXPECT_EQ(ScreenText(), Blanks(80 * 25));
}

TYPED_TEST(ListGuardTest, EscInTheBrowserEndsModifyAndDeleteWithNoFurtherOutput) {
  for (const bool modify : {true, false}) {
    SCOPED_TRACE(modify ? "modify" : "delete");
    StartConsole(this->device = HeadlessDevice{});
    typename TestFixture::List list = TypeParam::Numbered(3);
    const typename TestFixture::List before = list;
    std::int16_t count = 3;
    this->device.AddKeys(kEsc);
    if (modify)
      TypeParam::Modify(list, count);
    else
      TypeParam::Delete(list, count);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(SameLists(list, before));
    EXPECT_EQ(this->device.KeysLeft(), 0u);
    // The browser has to clear its own picture on Esc; nothing drawn after it would cover the
    // remains.
    EXPECT_EQ(ScreenText(), Blanks(80 * 25));
  }
}

}  // namespace
