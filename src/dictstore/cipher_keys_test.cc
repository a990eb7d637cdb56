#include "dictstore/cipher_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kavu {
namespace {

std::string Text_Of(const IdeaCipher::Key& key) {
  return std::string(reinterpret_cast<const char*>(key.data()), key.size());
}

std::string Filled(const std::string& text) {
  return text + std::string(16 - text.size(), static_cast<char>(kCipherKeyFill));
}

class CipherKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Set_Cipher_Key_Override(CipherKeyName::kIndex, std::nullopt);
    Set_Cipher_Key_Override(CipherKeyName::kPattern, std::nullopt);
    unsetenv("KAVU_CIPHER_KEY_INDEX");
    unsetenv("KAVU_CIPHER_KEY_PATTERN");
  }
};

TEST_F(CipherKeysTest, KeyTextThenFill) {
  EXPECT_EQ(Filled("ab"), Text_Of(Make_Cipher_Key("ab")));
  EXPECT_EQ(Filled(""), Text_Of(Make_Cipher_Key("")));
  EXPECT_EQ("0123456789abcdef", Text_Of(Make_Cipher_Key("0123456789abcdefXYZ")));
  EXPECT_EQ(15u, std::strlen(kPatternKeyText));
  EXPECT_EQ(Filled(kPatternKeyText), Text_Of(Pattern_Cipher_Key()));
}

TEST_F(CipherKeysTest, IndexKeyIsOneNonzeroByteFromTheCount) {
  const std::pair<int32_t, uint8_t> kCases[] = {
      {1, 4}, {250, 253}, {251, 3}, {252, 4}, {2000000, 2000000 % 251 + 3}};
  for (const auto& [count, byte] : kCases) {
    EXPECT_EQ(Filled(std::string(1, static_cast<char>(byte))), Text_Of(Index_Cipher_Key(count)))
        << count;
  }
  for (int32_t count : {0, -1, INT32_MAX, INT32_MIN}) EXPECT_NE(0, Index_Cipher_Key(count)[0]);
}

TEST_F(CipherKeysTest, SetterOverridesEnvironmentOverridesDefault) {
  setenv("KAVU_CIPHER_KEY_PATTERN", "6b61767521", 1);
  EXPECT_EQ(Filled("kavu!"), Text_Of(Pattern_Cipher_Key()));
  setenv("KAVU_CIPHER_KEY_INDEX", "7A7A", 1);
  EXPECT_EQ(Filled("zz"), Text_Of(Index_Cipher_Key(1)));
  EXPECT_EQ(Filled("zz"), Text_Of(Index_Cipher_Key(77)));  // the count no longer matters
  Set_Cipher_Key_Override(CipherKeyName::kPattern, std::string("set"));
  EXPECT_EQ(Filled("set"), Text_Of(Pattern_Cipher_Key()));
  Set_Cipher_Key_Override(CipherKeyName::kPattern, std::nullopt);
  EXPECT_EQ(Filled("kavu!"), Text_Of(Pattern_Cipher_Key()));
  const std::string kBad[] = {"", "6", "zz", "6b6", std::string(34, 'a')};
  for (const std::string& bad : kBad) {
    setenv("KAVU_CIPHER_KEY_PATTERN", bad.c_str(), 1);
    EXPECT_EQ(Filled(kPatternKeyText), Text_Of(Pattern_Cipher_Key())) << bad;
  }
}

TEST_F(CipherKeysTest, DecodeHexKey) {
  EXPECT_EQ(std::string("\x01\xAB\xff", 3), Decode_Hex_Key("01ABff"));
  EXPECT_EQ(std::string(16, '\x11'), Decode_Hex_Key(std::string(32, '1')));
  EXPECT_EQ(std::nullopt, Decode_Hex_Key(std::string(34, '1')));
  EXPECT_EQ(std::nullopt, Decode_Hex_Key("0g"));
  EXPECT_EQ(std::nullopt, Decode_Hex_Key(""));
}

}  // namespace
}  // namespace kavu
