// DynApiTest: the dynamic dictionary exports of a fresh copy of libKAVU.so,
// with helpers that pass keys in writable copies and read match records.
#ifndef KAVU_TESTS_API_DYNDICT_DYNDICT_API_FIXTURE_H_
#define KAVU_TESTS_API_DYNDICT_DYNDICT_API_FIXTURE_H_

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "api/api_fixture.h"

class DynApiTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }

  // Dyn_Dict_Add_Item on a writable copy of `key`.
  int32_t Add(std::string key, int32_t frequency) {
    return KAVU_FN(Dyn_Dict_Add_Item)(key.data(), frequency);
  }
  // The info text of `key` in the word-sequence dictionary, or "<absent>".
  std::string Info(std::string key) {
    Dyn_Info_Handle* place = nullptr;
    int32_t frequency = 0;
    if (!KAVU_FN(Dyn_Dict_Search_Item)(key.data(), &place, &frequency)) return "<absent>";
    return **place;
  }
  // The same in the forward phrase dictionary (Dyn_Dict_Search_Item3).
  std::string Phrase_Info(std::string key) {
    Dyn_Info_Handle* place = nullptr;
    if (!KAVU_FN(Dyn_Dict_Search_Item3)(key.data(), &place)) return "<absent>";
    return **place;
  }
  int32_t Add_Phrase(std::vector<const char*> words, bool reverse = false,
                     Dyn_Info_Handle* handle = nullptr) {
    Dyn_Info_Handle ignored = nullptr;
    return KAVU_FN(Dyn_Dict_Add_Item2)(words.data(), static_cast<int32_t>(words.size()),
                                       handle != nullptr ? handle : &ignored, reverse);
  }
  int32_t Add_Phrase3(std::string key, const std::string& info) {
    return KAVU_FN(Dyn_Dict_Add_Item3)(key.data(), info.c_str());
  }

  // Records of (word, flag) pairs; the unread field holds garbage on purpose.
  static std::vector<Dyn_Word_Record> Records(
      const std::vector<std::pair<std::string, int32_t>>& words) {
    std::vector<Dyn_Word_Record> records;
    for (const auto& [word, flag] : words) {
      Dyn_Word_Record record;
      std::memset(&record, 0x5A, sizeof record);
      std::memcpy(record.word, word.c_str(), word.size() + 1);
      record.flag = flag;
      records.push_back(record);
    }
    return records;
  }
  // The texts of the first `n` match records (n < 0 gives a note instead).
  static std::vector<std::string> Texts(const std::vector<Dyn_Match_Record>& out, int32_t n) {
    if (n < 0) return {"<result " + std::to_string(n) + ">"};
    std::vector<std::string> texts;
    for (int32_t i = 0; i < n; ++i) texts.push_back(out[static_cast<size_t>(i)].text);
    return texts;
  }
};

#endif  // KAVU_TESTS_API_DYNDICT_DYNDICT_API_FIXTURE_H_
