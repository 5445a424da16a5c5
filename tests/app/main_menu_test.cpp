// The main menu box names the keys of the main key table: every row of the
// table has its key in the box, and every key the box names is bound, so a
// key added to one and not the other fails here.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/main_keys.h"
#include "app/main_screen_commands.h"
#include "tests/support/test_support.h"

namespace {

// The labels of the box as a user reads them: rows 21 to 24 hold three
// entries each, at columns 2, 28 and 54, a label ("s", "i/I", "F1") then
// what it does.
std::vector<std::string> MenuLabels() {
  std::vector<std::string> labels;
  for (int row = 21; row <= 24; ++row) {
    const std::string text = ShownRow(row, 2, 78);
    for (std::size_t column : {0u, 26u, 52u}) {
      const std::string entry = text.substr(column);
      const std::string label = entry.substr(0, entry.find(' '));
      if (!label.empty()) labels.push_back(label);
    }
  }
  return labels;
}

// The key codes a label stands for: its letters ("i/I" is two keys), or the
// code F1 reads as (";", the PC's code for it).
std::vector<std::uint8_t> KeysOfLabel(const std::string& label) {
  if (label == "F1") return {static_cast<std::uint8_t>(';')};
  std::vector<std::uint8_t> keys;
  for (char c : label)
    if (c != '/') keys.push_back(static_cast<std::uint8_t>(c));
  return keys;
}

TEST(MainMenu, TheBoxNamesEveryRowOfTheKeyTableAndNothingElse) {
  HeadlessScreen screen;
  ShowMainMenu();
  std::set<MainCommand> named;
  for (const std::string& label : MenuLabels()) {
    for (std::uint8_t key : KeysOfLabel(label)) {
      const auto* binding = FindBinding(kMainKeys, key);
      ASSERT_NE(binding, nullptr) << "the menu names " << label << ", which no row of the key table binds";
      named.insert(binding->command);
    }
  }
  for (const auto& binding : kMainKeys)
    EXPECT_TRUE(named.contains(binding.command)) << "the menu does not name the keys " << binding.keys;
  EXPECT_EQ(named.size(), kMainKeys.size());
}

}  // namespace
