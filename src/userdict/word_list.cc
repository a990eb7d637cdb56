#include "userdict/word_list.h"

#include <cstdint>
#include <string_view>

#include "dictapi/dict_registry.h"
#include "dictstore/dictionary.h"
#include "dictstore/item_record.h"
#include "dictstore/word_walk.h"
#include "text/pos_tags.h"
#include "userdict/user_dict.h"

namespace kavu {
namespace {

void Append_Line(std::string* out, std::string_view word, int64_t frequency, int32_t code) {
  out->append(word).append("\t").append(std::to_string(frequency)).append("\t");
  out->append(std::to_string(code)).append("\n");
}

void Append_Item(std::string* out, std::string_view word, const ItemInfo* info) {
  int32_t best_code = -1;
  int32_t best_value = kZeroFrequencyScore;
  if (info != nullptr && info->codes != nullptr && info->values != nullptr) {
    for (int32_t i = 0; i < info->count; ++i) {
      if (info->codes[i] < kPosTagCount && (best_code < 0 || info->values[i] > best_value)) {
        best_code = info->codes[i];
        best_value = info->values[i];
      }
    }
  }
  Append_Line(out, word, info != nullptr ? Item_Frequency(*info) : 0, best_code);
}

}  // namespace

bool Word_List(const std::string& name, std::string* out) {
  out->clear();
  if (For_Each_User_Word(name, [out](std::string_view word, int32_t frequency, int32_t code) {
        Append_Line(out, word, frequency, code);
      })) {
    return true;
  }
  const Dictionary* dict = Registry_Get(Registry_Find(name));
  if (dict == nullptr) return false;
  For_Each_Word(*dict, [out](std::string_view word, const ItemInfo* info) { Append_Item(out, word, info); });
  return true;
}

}  // namespace kavu
