#include "dictstore/index_loader.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "diag/write_log.h"
#include "dictstore/arena.h"
#include "dictstore/cipher_keys.h"
#include "dictstore/dictionary.h"
#include "dictstore/idea_cipher.h"
#include "dictstore/load_messages.h"
#include "dictstore/slot_line.h"

namespace kavu {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

enum class Record { kRead, kEnd, kCut };

// Reads one enciphered record into buffer (capacity kMaxRecordBytes + 1) and
// deciphers it; *text is the item text up to its first zero byte. kEnd when
// fewer than 4 bytes remain or the length field is above the limit.
Record Read_Record(FILE* file, const IdeaCipher& cipher, char* buffer, std::string_view* text) {
  uint8_t length_bytes[4];
  if (std::fread(length_bytes, 1, 4, file) != 4) return Record::kEnd;
  const uint32_t length = length_bytes[0] | (length_bytes[1] << 8) | (length_bytes[2] << 16) |
                          (static_cast<uint32_t>(length_bytes[3]) << 24);
  if (length > kMaxRecordBytes) return Record::kEnd;
  if (std::fread(buffer, 1, length, file) != length) return Record::kCut;
  buffer[length] = '\0';
  cipher.Decipher(buffer, length);  // a length not a multiple of 8 stays as read
  *text = std::string_view(buffer, ::strnlen(buffer, length));
  return Record::kRead;
}

// A pattern record may still carry its line end.
std::string_view Without_Line_End(std::string_view text) {
  const size_t n = text.size();
  auto is_end = [](char c) { return c == '\r' || c == '\n'; };
  if (n >= 2 && is_end(text[n - 2])) return text.substr(0, n - 2);
  if (n >= 1 && is_end(text[n - 1])) return text.substr(0, n - 1);
  return text;
}

bool Load_Pattern_File(Dictionary* dict, const std::string& path, int32_t mode) {
  if (!dict->Init_Pattern_Tree(mode)) return false;
  dict->set_name(path);
  dict->set_short_name(Short_Name_Of(path));
  File file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  const IdeaCipher cipher(Pattern_Cipher_Key());
  std::vector<char> buffer(kMaxRecordBytes + 1);
  for (;;) {
    std::string_view text;
    const Record read = Read_Record(file.get(), cipher, buffer.data(), &text);
    if (read == Record::kEnd) return true;
    if (read == Record::kCut) return false;
    text = Without_Line_End(text);
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
      dict->Pattern_Insert(text, {});
    } else {
      dict->Pattern_Insert(text.substr(0, tab), text.substr(tab + 1));
    }
  }
}

bool Load_Index_Pair(Dictionary* dict, const std::string& path) {
  dict->set_from_index_files(true);
  dict->set_name(path);
  dict->set_short_name(Short_Name_Of(path));
  File dic(std::fopen((path + ".dic").c_str(), "rb"));
  File ndx(std::fopen((path + ".ndx").c_str(), "rb"));
  if (dic == nullptr || ndx == nullptr) {
    Write_Log(load_msg::kIndexFilesNotOpen, path.c_str());
    return false;
  }
  IndexHeader header;
  if (!Read_Index_Header(dic.get(), &header)) return false;
  char* buffer = nullptr;
  if (dict->Init_Tables(header.count, header.key_limit, header.slots)) {
    buffer = dict->arena()->Request_Array<char>(kMaxRecordBytes + 1);
  }
  if (buffer == nullptr) {
    Write_Log(load_msg::kNoMemory);
    return false;
  }
  const IdeaCipher cipher(Index_Cipher_Key(header.count));
  std::string slot_line;
  for (int32_t k = 0; k < header.count; ++k) {
    std::string_view item;
    const Record read = Read_Record(ndx.get(), cipher, buffer, &item);
    if (read == Record::kEnd) break;
    if (read == Record::kCut) {
      Write_Log(load_msg::kItemSizeWrong);
      return false;
    }
    if (!Read_Text_Line(dic.get(), &slot_line)) slot_line.clear();
    if (!Insert_Slot_Line(&dict->table(), item, slot_line, dict->arena())) return false;
  }
  return true;
}

bool Ends_With(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool Read_Text_Line(FILE* file, std::string* line) {
  line->clear();
  int c = 0;
  bool any = false;
  while ((c = getc_unlocked(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line->push_back(static_cast<char>(c));
  }
  if (!line->empty() && line->back() == '\r' && c == '\n') line->pop_back();
  return any;
}

bool Read_Index_Header(FILE* file, IndexHeader* header) {
  int32_t* fields[] = {&header->count, &header->slots, &header->key_limit};
  std::string line;
  for (int32_t* field : fields) {
    if (!Read_Text_Line(file, &line)) return false;
    *field = Parse_Number(line);
    if (*field < 1) return false;
  }
  return true;
}

bool Load_Index_Files(Dictionary* dict, const std::string& path) {
  if (path.size() > 4 && Ends_With(path, ".ptd")) return Load_Pattern_File(dict, path, 9);
  if (path.size() > 4 && Ends_With(path, ".ptn")) return Load_Pattern_File(dict, path, 10);
  return Load_Index_Pair(dict, path);
}

}  // namespace kavu
