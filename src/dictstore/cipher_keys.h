// The cipher keys of the enciphered dictionary formats, kept in this one place
// and shared by the loaders and index building.
//
// The cipher only obfuscates the files; it protects nothing (the default keys
// are in this source). A 16-byte IDEA key is a key text of up to 16 bytes
// followed by the fill byte.
// - Index key (".ndx"): a one-byte key text derived from the item count on
//   line 1 of the ".dic" file: count mod kIndexKeyModulus + kIndexKeyAddend.
// - Pattern key (".ptd", ".ptn"): the fixed text kPatternKeyText.
//
// Overrides: a key text set with Set_Cipher_Key_Override, or else the
// environment variable KAVU_CIPHER_KEY_INDEX / KAVU_CIPHER_KEY_PATTERN, holds
// 1 to 16 bytes written as hex digits (e.g. "6B61767521"); it replaces the
// default key text (for the index key, the count-derived byte: every index
// then uses the same key). An environment value that is not such hex text is
// ignored. Index files read with one key must have been built with the same.
// Thread safety: the setters are for start-up and tests; the key builders may
// run on any thread.
#ifndef KAVU_DICTSTORE_CIPHER_KEYS_H_
#define KAVU_DICTSTORE_CIPHER_KEYS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dictstore/idea_cipher.h"

namespace kavu {

enum class CipherKeyName { kIndex, kPattern };

inline constexpr uint8_t kCipherKeyFill = 0x5A;
inline constexpr uint32_t kIndexKeyModulus = 251;
inline constexpr uint32_t kIndexKeyAddend = 3;  // keeps the key byte nonzero
inline constexpr char kPatternKeyText[] = "kavu-ptn-cipher";  // 15 ASCII bytes

// The IDEA key of an ".ndx" file whose ".dic" header gives `item_count`.
IdeaCipher::Key Index_Cipher_Key(int32_t item_count);

// The IDEA key of ".ptd" and ".ptn" files.
IdeaCipher::Key Pattern_Cipher_Key();

// `key_text` (at most 16 bytes used) followed by the fill byte.
IdeaCipher::Key Make_Cipher_Key(std::string_view key_text);

// Replaces the key text of `name` by `key_text` (raw bytes, 1-16 used);
// std::nullopt removes the override (the environment applies again).
void Set_Cipher_Key_Override(CipherKeyName name, std::optional<std::string> key_text);

// Decodes 2 to 32 hex digits (an even number) into bytes; nullopt otherwise.
std::optional<std::string> Decode_Hex_Key(std::string_view hex);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_CIPHER_KEYS_H_
