// DictApiTest: the API fixture with dictionaries made on the spot: index
// files (".dic" + ".ndx") and the ".ndi" placements of database tables and
// text dictionaries, written beside the loaded copy of libKAVU.so with the
// dictionary store's index writer.
#ifndef KAVU_TESTS_API_DICTAPI_DICTAPI_FIXTURE_H_
#define KAVU_TESTS_API_DICTAPI_DICTAPI_FIXTURE_H_

#include <algorithm>
#include <string>
#include <vector>

#include "api/api_fixture.h"
#include "dictstore/testing/index_writer.h"

class DictApiTest : public ApiTest {
 protected:
  using Item = kavu::testing::FixtureItem;
  using Messages = std::vector<std::string>;

  bool Copy_Dictionaries() const override { return false; }

  // Writes `name`.dic and `name`.ndx (name relative to the directory).
  void Write_Index(const std::string& name, const std::vector<Item>& items) const {
    kavu::testing::Write_Index_Pair(Path(name), kavu::testing::Place_Items(items, 64));
  }

  // Imports `items` as database table `name` and writes its ".ndi". The
  // service hands items out in byte order of the word, so they are placed
  // in that order. REQUIRES: the engine opened the database.
  void Write_Bank_Table(const std::string& name, std::vector<Item> items) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.word < b.word; });
    std::string lines;
    for (const Item& item : items) lines += item.Item_Line() + "\r\n";
    Write_File(name, lines);
    ASSERT_EQ(static_cast<int32_t>(items.size()), KAVU_FN(Dict_Import)(Path(name).c_str())) << name;
    Write_File(name + ".ndi", Placement_Of(items));
  }

  // Writes the item-line file `name` and the ".ndi" of its base name.
  void Write_Text_Dict(const std::string& name, const std::string& base,
                       const std::vector<Item>& items) const {
    const kavu::testing::PlacedIndex placed = kavu::testing::Place_Items(items, 64);
    std::string lines;
    for (const std::string& line : placed.item_lines) lines += line + "\r\n";
    Write_File(name, lines);
    Write_File(base + ".ndi", kavu::testing::Placement_Text(placed));
  }

  static std::string Placement_Of(const std::vector<Item>& items) {
    return kavu::testing::Placement_Text(kavu::testing::Place_Items(items, 64));
  }

  // Initialises with no database service.
  void Init_Files(int32_t dicts = 20, int32_t handles = 20) {
    ASSERT_TRUE(KAVU_FN(Dict_Init_New)(nullptr, dicts, handles, 0, 0));
  }
  // Initialises with the database "bank.db" in the directory.
  void Init_Bank(int32_t dicts = 20, int32_t handles = 20) {
    ASSERT_TRUE(KAVU_FN(Dict_Init)(Path("bank.db").c_str(), dicts, handles, 0, 0));
  }

  // The live handle numbers.
  std::vector<int32_t> Handles() {
    std::vector<int32_t> handles(64, -7);
    const int32_t count = KAVU_FN(Get_All_Handle)(handles.data(), 64);
    handles.resize(static_cast<size_t>(std::max(count, 0)));
    return handles;
  }

  // The short names of a handle's dictionaries, as Get_Handle_Dict gives them.
  std::vector<std::string> Handle_Names(int32_t handle) {
    std::vector<char> names(16 * 260, '#');
    const int32_t count = KAVU_FN(Get_Handle_Dict)(handle, names.data(), 16);
    std::vector<std::string> result;
    for (int32_t i = 0; i < std::min(count, 16); ++i) result.emplace_back(&names[i * 260]);
    return result;
  }
};

#endif  // KAVU_TESTS_API_DICTAPI_DICTAPI_FIXTURE_H_
