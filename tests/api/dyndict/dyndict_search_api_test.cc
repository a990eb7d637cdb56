// The dynamic dictionaries' searches through libKAVU.so: info handles and
// their places, prefix ends, and the sequence searches with their flags.
#include <string>
#include <vector>

#include "api/dyndict/dyndict_api_fixture.h"

namespace {

using kavu::test_util::Gbk;

TEST_F(DynApiTest, ChangeFreWorksThroughBothKindsOfHandleAddress) {
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_New)(4));
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_New)(5));
  auto change = KAVU_FN(Dyn_Dict_Change_Fre);
  // The place that Dyn_Dict_Search_Item gives.
  ASSERT_EQ(1, Add("a&+&b", 5));
  std::string key = "a&+&b";
  Dyn_Info_Handle* place = nullptr;
  int32_t frequency = 0;
  ASSERT_TRUE(KAVU_FN(Dyn_Dict_Search_Item)(key.data(), &place, &frequency));
  EXPECT_EQ(5, frequency);
  change(place, 42);
  key = "a&+&b";
  ASSERT_TRUE(KAVU_FN(Dyn_Dict_Search_Item)(key.data(), &place, &frequency));
  EXPECT_EQ(42, frequency);
  EXPECT_STREQ("42", *place[0]);

  // A variable holding the handle that Dyn_Dict_Add_Item2 gives.
  Dyn_Info_Handle handle = nullptr;
  ASSERT_EQ(1, Add_Phrase({"x", "y"}, false, &handle));
  EXPECT_STREQ("", *handle);
  change(&handle, -17);
  Dyn_Info_Handle again = nullptr;
  EXPECT_EQ(-1, Add_Phrase({"x", "y"}, false, &again));
  EXPECT_EQ(handle, again);
  EXPECT_STREQ("-17", *again);
  EXPECT_EQ("-17", Phrase_Info("x&+&y"));  // the same item through its string key

  change(nullptr, 1);  // ignored
  Dyn_Info_Handle none = nullptr;
  change(&none, 1);
  EXPECT_EQ(std::vector<std::string>{}, Log_Messages());
}

TEST_F(DynApiTest, SearchEndsFillsAsMuchAsTheCapacityAllows) {
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_New)(4));
  ASSERT_EQ(1, Add("A", 5));
  ASSERT_EQ(1, Add("A&+&B&+&C", 7));
  auto ends_of = KAVU_FN(Dyn_Dict_Search_Ends);
  int32_t ends[4] = {-9, -9, -9, -9};
  int32_t frequencies[4] = {-9, -9, -9, -9};

  std::string text = "xx&+&A&+&B&+&C&+&D";
  EXPECT_EQ(2, ends_of(text.data(), 5, ends, frequencies, 4));
  EXPECT_STREQ("xx&+&ABCD", text.c_str());  // rewritten from the start offset on
  EXPECT_EQ((std::vector<int32_t>{6, 8}), std::vector<int32_t>(ends, ends + 2));
  EXPECT_EQ((std::vector<int32_t>{5, 7}), std::vector<int32_t>(frequencies, frequencies + 2));

  text = "A&+&B&+&C";
  ends[1] = -9;
  EXPECT_EQ(-1, ends_of(text.data(), 0, ends, frequencies, 1));
  EXPECT_EQ(1, ends[0]);
  EXPECT_EQ(-9, ends[1]);  // nothing past the capacity
  text = "A&+&B&+&C";
  EXPECT_EQ(-1, ends_of(text.data(), 0, ends, frequencies, 0));
  EXPECT_EQ(-1, ends_of(text.data(), 0, ends, frequencies, -3));
  text = "ABC";
  EXPECT_EQ(0, ends_of(text.data(), 3, ends, frequencies, 0));  // at the end: 0 whatever the capacity
  EXPECT_EQ(0, ends_of(text.data(), 9, ends, frequencies, 4));  // past the end
  EXPECT_EQ(0, ends_of(text.data(), -1, ends, frequencies, 4));
  EXPECT_EQ(0, ends_of(nullptr, 0, ends, frequencies, 4));
  text = "Q&+&A";
  EXPECT_EQ(0, ends_of(text.data(), 0, ends, frequencies, 4));  // no stored key starts here
}

TEST_F(DynApiTest, ReverseAddsStoreTheLastWordFirst) {
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_New)(5));
  Dyn_Info_Handle handle = nullptr;
  ASSERT_EQ(1, Add_Phrase({"X", "Y"}, true, &handle));
  EXPECT_EQ(-1, Add_Phrase({"X", "Y"}, true));
  auto search = KAVU_FN(Dyn_Dict_Search_Item2);
  std::vector<const char*> last_first = {"Y", "X"};
  std::vector<const char*> reading = {"X", "Y"};
  Dyn_Info_Handle found = nullptr;
  EXPECT_TRUE(search(last_first.data(), 2, &found, true));
  EXPECT_EQ(handle, found);
  EXPECT_FALSE(search(reading.data(), 2, &found, true));
  EXPECT_FALSE(search(reading.data(), 2, &found, false));  // not in the forward dictionary
  EXPECT_FALSE(search(reading.data(), 0, &found, true));

  // Sequences ending with X Y, extended backwards; records last word first.
  ASSERT_EQ(1, Add_Phrase({"W", "X", "Y"}, true));
  ASSERT_EQ(1, Add_Phrase({"V", "W", "X", "Y"}, true));
  ASSERT_EQ(1, Add_Phrase({"U", "Y"}, true));
  KAVU_FN(Dyn_Dict_Change_Fre)(&handle, 3);
  const std::vector<Dyn_Word_Record> records = Records({{"Y", 0}, {"X", 0}});
  std::vector<Dyn_Match_Record> out(8);
  const int32_t n = KAVU_FN(Dyn_Dict_Fix_Search_Item)(records.data(), 2, 1, out.data(), 8, 0);
  EXPECT_EQ((std::vector<std::string>{"WXY", "VWXY"}), Texts(out, n));
  EXPECT_EQ(0, KAVU_FN(Dyn_Dict_Fix_Search_Item)(records.data(), 2, 0, out.data(), 8, 0));
}

class DynSequenceTest : public DynApiTest {
 protected:
  void SetUp() override {
    DynApiTest::SetUp();
    ASSERT_EQ(1, KAVU_FN(Dyn_Dict_New)(5));
    for (const char* key : {"A&+&B", "A&+&B&+&C", "A&+&D", "A&+&C", "Q&+&B", "Q&+&B&+&C"}) {
      ASSERT_EQ(1, Add_Phrase3(key, std::string("info ") + key)) << key;
    }
  }
  std::vector<std::string> Fix(const std::vector<Dyn_Word_Record>& records, int32_t limit,
                               int32_t capacity = 8) {
    std::vector<Dyn_Match_Record> out(8);
    const int32_t n = KAVU_FN(Dyn_Dict_Fix_Search_Item)(
        records.data(), static_cast<int32_t>(records.size()), 0, out.data(), capacity, limit);
    return Texts(out, n);
  }
  std::vector<std::string> Replace(const std::vector<Dyn_Word_Record>& records) {
    std::vector<Dyn_Match_Record> out(8);
    const int32_t n = KAVU_FN(Dyn_Dict_Replace_Search_Item)(
        records.data(), static_cast<int32_t>(records.size()), out.data(), 8);
    return Texts(out, n);
  }
  std::vector<std::string> Insert(const std::vector<Dyn_Word_Record>& records) {
    std::vector<Dyn_Match_Record> out(8);
    const int32_t n = KAVU_FN(Dyn_Dict_Insert_Search_Item)(
        records.data(), static_cast<int32_t>(records.size()), out.data(), 8, 0);
    return Texts(out, n);
  }
};

using Strings = std::vector<std::string>;

TEST_F(DynSequenceTest, FixSearchExtendsBySomeOrExactlyLWords) {
  const auto a = Records({{"A", 0}});
  EXPECT_EQ((Strings{"AB", "ABC", "AC", "AD"}), Fix(a, 0));
  EXPECT_EQ((Strings{"AB", "ABC", "AC", "AD"}), Fix(a, -1));
  EXPECT_EQ((Strings{"AB", "AC", "AD"}), Fix(a, 1));
  EXPECT_EQ((Strings{"ABC"}), Fix(a, 2));
  EXPECT_EQ((Strings{}), Fix(a, 3));
  EXPECT_EQ((Strings{"AB", "ABC"}), Fix(a, 0, 2));  // the rest dropped silently
  EXPECT_EQ((Strings{"ABC"}), Fix(Records({{"A", 0}, {"B", 7}}), 0));  // flags not looked at
  EXPECT_EQ((Strings{}), Fix(Records({{"Z", 0}}), 0));
  EXPECT_EQ((Strings{}), Fix({}, 0));

  std::vector<Dyn_Match_Record> out(1);
  const auto qb = Records({{"Q", 0}, {"B", 0}});
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_Fix_Search_Item)(qb.data(), 2, 0, out.data(), 1, 0));
  EXPECT_STREQ("info Q&+&B&+&C", *out[0].info);
}

TEST_F(DynSequenceTest, ReplaceSearchSwapsFlaggedWords) {
  EXPECT_EQ((Strings{"AC", "AD"}), Replace(Records({{"A", 0}, {"B", 1}})));
  EXPECT_EQ((Strings{"AB"}), Replace(Records({{"A", 0}, {"B", 0}})));
  EXPECT_EQ((Strings{"QB"}), Replace(Records({{"A", 1}, {"B", 0}})));  // every other first word
  EXPECT_EQ((Strings{"QBC"}), Replace(Records({{"A", 1}, {"B", 0}, {"C", 0}})));
  EXPECT_EQ((Strings{}), Replace({}));
}

TEST_F(DynSequenceTest, InsertSearchAddsOneWordBeforeTheFlaggedOne) {
  EXPECT_EQ((Strings{"ABC"}), Insert(Records({{"A", 0}, {"C", 1}})));
  EXPECT_EQ((Strings{"AC"}), Insert(Records({{"A", 0}, {"C", 0}})));
  EXPECT_EQ((Strings{"AC"}), Insert(Records({{"C", 1}})));  // the inserted word is a first word
  EXPECT_EQ((Strings{}), Insert(Records({{"A", 0}, {"C", 2}})));  // flag 2 never matches
  EXPECT_EQ((Strings{}), Insert({}));
}

TEST_F(DynSequenceTest, MatchTextsAreCutTo103Bytes) {
  const std::string first(60, 'f'), second(60, 's');
  ASSERT_EQ(1, Add_Phrase3(first + "&+&" + second, "long"));
  std::vector<Dyn_Match_Record> out(2);
  const auto records = Records({{first, 0}});
  ASSERT_EQ(1, KAVU_FN(Dyn_Dict_Fix_Search_Item)(records.data(), 1, 0, out.data(), 2, 0));
  EXPECT_EQ((first + second).substr(0, 103), out[0].text);
  EXPECT_STREQ("long", *out[0].info);
}

}  // namespace
