// ExtractApiTest: the API fixture with a database "bank.db" beside the loaded
// copy of libKAVU.so, into which the shipped "org" and "sheng" sources are
// imported and placed (createIndex mode 6), as the quick start does.
#ifndef KAVU_TESTS_API_EXTRACT_EXTRACT_API_FIXTURE_H_
#define KAVU_TESTS_API_EXTRACT_EXTRACT_API_FIXTURE_H_

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "api/api_fixture.h"

#ifndef KAVU_EXTRACT_DATA_DIR
#error "KAVU_EXTRACT_DATA_DIR must name the directory of the GBK org and sheng sources"
#endif

class ExtractApiTest : public ApiTest {
 protected:
  struct Field {
    uint16_t type;
    uint16_t score;
    std::string text;  // UTF-8
    bool operator==(const Field&) const = default;
  };
  struct Result {
    int32_t value = -7;
    uint16_t status = 0xAAAA;
    std::vector<Field> fields;
  };

  // Opens the database and imports and places the named shipped tables.
  void Init_Bank(const std::vector<std::string>& tables = {"org", "sheng"}) {
    ASSERT_TRUE(KAVU_FN(Dict_Init)(Path("bank.db").c_str(), 100, 100, 0, 0));
    for (const std::string& table : tables) {
      std::ifstream in(std::string(KAVU_EXTRACT_DATA_DIR) + "/" + table, std::ios::binary);
      const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(lines.empty()) << table << " is not built";
      Write_File(table, lines);
      ASSERT_GT(KAVU_FN(Dict_Import)(Path(table).c_str()), 0) << table;
      ASSERT_TRUE(KAVU_FN(createIndex)(table.c_str(), 6)) << table;
    }
  }

  bool Has_Default_Dictionaries() const { return File_Exists("sys_general_dic.dic"); }

  // Runs the extraction over UTF-8 `text` with capacity n (-1: the text's
  // GBK length plus one), fields cut to the number reported.
  Result Author(const std::string& text, int32_t n = -1) { return Run(text, n, false); }
  Result Resume(const std::string& text, int32_t n = -1) { return Run(text, n, true); }

  // The field of `type` in r, or a field of type 0xFFFF when there is none.
  static Field Of_Type(const Result& r, uint16_t type) {
    for (const Field& f : r.fields) {
      if (f.type == type) return f;
    }
    return {0xFFFF, 0, ""};
  }

 private:
  Result Run(const std::string& utf8, int32_t n, bool resume) {
    const std::string text = kavu::test_util::Gbk(utf8);
    if (n < 0) n = static_cast<int32_t>(text.size()) + 1;
    const size_t slots = static_cast<size_t>(std::max(n, 1));
    std::vector<std::string> buffers(slots, std::string(1024, '\0'));
    std::vector<char*> fields;
    for (std::string& b : buffers) fields.push_back(b.data());
    std::vector<uint16_t> types(slots, 0xFFFF), scores(slots, 0);
    Result r;
    r.value = resume ? KAVU_FN(Resume_Info_Extract_All)(text.c_str(), n, fields.data(), types.data(),
                                                        scores.data(), nullptr)
                     : KAVU_FN(Author_Info_Extract_All)(text.c_str(), n, fields.data(), types.data(),
                                                        scores.data(), &r.status);
    // Author extraction returns the field count; the résumé result slot holds it too.
    const int32_t count = r.value > 0 && r.status != 20 ? std::min<int32_t>(r.value, n) : 0;
    for (int32_t k = 0; k < count; ++k) {
      r.fields.push_back({types[k], scores[k], kavu::test_util::Utf8(buffers[k].c_str())});
    }
    return r;
  }
};

#endif  // KAVU_TESTS_API_EXTRACT_EXTRACT_API_FIXTURE_H_
