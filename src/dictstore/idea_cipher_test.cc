#include "dictstore/idea_cipher.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kavu {
namespace {

// Bytes of 16-bit words stored least significant byte first.
std::vector<uint8_t> Words_Le(std::initializer_list<uint16_t> words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return bytes;
}

IdeaCipher::Key Key_Of(const std::vector<uint8_t>& bytes) {
  IdeaCipher::Key key{};
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

TEST(IdeaCipher, PublishedTestVector) {
  // Key 0001 ... 0008, plaintext 0000 0001 0002 0003 -> 11FB ED2B 0198 6DE5,
  // with every word stored little-endian as the file formats store them.
  const IdeaCipher cipher(Key_Of(Words_Le({1, 2, 3, 4, 5, 6, 7, 8})));
  std::vector<uint8_t> block = Words_Le({0x0000, 0x0001, 0x0002, 0x0003});
  ASSERT_TRUE(cipher.Encipher(block.data(), block.size()));
  EXPECT_EQ(Words_Le({0x11FB, 0xED2B, 0x0198, 0x6DE5}), block);
  ASSERT_TRUE(cipher.Decipher(block.data(), block.size()));
  EXPECT_EQ(Words_Le({0x0000, 0x0001, 0x0002, 0x0003}), block);
}

TEST(IdeaCipher, ZeroWordsStandForTwoToTheSixteen) {
  // Keys whose subkeys are mostly 0 and blocks of 0 words make every
  // multiplication meet the word 0 (2^16) on one side or both; the expected
  // blocks come from the plain modular product (x * y mod 65537).
  IdeaCipher::Key ones;
  ones.fill(0xFF);
  IdeaCipher::Key one_word{};
  one_word[2] = 1;
  struct Case {
    IdeaCipher::Key key;
    std::vector<uint8_t> enciphered;
  };
  const Case cases[] = {
      {IdeaCipher::Key{}, {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x8A, 0xFF, 0x15, 0x00, 0xAE, 0xFF, 0xC3, 0xFF}},
      {ones, {0xAA, 0xDB, 0x5D, 0xB1, 0x84, 0x54, 0xE7, 0x4F,
              0x93, 0x19, 0x24, 0xE7, 0xB7, 0x91, 0x88, 0xA2}},
      {one_word, {0x9F, 0x4B, 0x77, 0x14, 0x73, 0x24, 0x02, 0x28,
                  0xB9, 0x0F, 0x5C, 0x6A, 0x68, 0xDF, 0xF6, 0xA5}},
  };
  const std::vector<uint8_t> plain = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0, 0, 0};
  for (const Case& c : cases) {
    const IdeaCipher cipher(c.key);
    std::vector<uint8_t> block = plain;
    ASSERT_TRUE(cipher.Encipher(block.data(), block.size()));
    EXPECT_EQ(c.enciphered, block);
    ASSERT_TRUE(cipher.Decipher(block.data(), block.size()));
    EXPECT_EQ(plain, block);
  }
}

TEST(IdeaCipher, ByteOrderIsPartOfTheResult) {
  // The same vector with big-endian words is a different plaintext and key.
  const IdeaCipher cipher(Key_Of({0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}));
  std::vector<uint8_t> block = {0, 0, 0, 1, 0, 2, 0, 3};
  cipher.Encipher(block.data(), block.size());
  EXPECT_NE((std::vector<uint8_t>{0x11, 0xFB, 0xED, 0x2B, 0x01, 0x98, 0x6D, 0xE5}), block);
}

TEST(IdeaCipher, RoundTripsAnyKeyAndLength) {
  std::mt19937 rng(7);
  std::vector<IdeaCipher::Key> keys = {IdeaCipher::Key{}, IdeaCipher::Key{}};
  keys[1].fill(0xFF);
  for (int i = 0; i < 20; ++i) {
    IdeaCipher::Key key;
    for (uint8_t& b : key) b = static_cast<uint8_t>(rng());
    keys.push_back(key);
  }
  for (const IdeaCipher::Key& key : keys) {
    const IdeaCipher cipher(key);
    for (size_t length : {8u, 16u, 800u}) {
      std::vector<uint8_t> plain(length);
      for (uint8_t& b : plain) b = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
      std::vector<uint8_t> data = plain;
      ASSERT_TRUE(cipher.Encipher(data.data(), data.size()));
      EXPECT_NE(plain, data);
      ASSERT_TRUE(cipher.Decipher(data.data(), data.size()));
      EXPECT_EQ(plain, data);
    }
  }
}

TEST(IdeaCipher, EveryBlockOnItsOwn) {
  const IdeaCipher cipher(Key_Of(Words_Le({9, 8, 7, 6, 5, 4, 3, 2})));
  std::vector<uint8_t> data(24, 0x41);
  data[20] = 0x42;
  ASSERT_TRUE(cipher.Encipher(data.data(), data.size()));
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 8, data.begin() + 8));
  EXPECT_FALSE(std::equal(data.begin(), data.begin() + 8, data.begin() + 16));
}

TEST(IdeaCipher, BlocksTogetherAsBlocksAlone) {
  // Runs of blocks long enough for the eight-block path, with zero words
  // and blocks that lie apart, against every block deciphered by itself.
  std::mt19937 rng(11);
  IdeaCipher::Key key;
  for (uint8_t& b : key) b = static_cast<uint8_t>(rng());
  const IdeaCipher cipher(key);
  for (size_t count : {1u, 7u, 8u, 9u, 16u, 23u, 70u}) {
    std::vector<uint8_t> data(8 * count);
    for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 4 == 0 ? 0 : rng());
    std::vector<uint8_t> alone = data;
    for (size_t i = 0; i < count; ++i) ASSERT_TRUE(cipher.Decipher(alone.data() + 8 * i, 8));
    std::vector<uint8_t> whole = data;
    ASSERT_TRUE(cipher.Decipher(whole.data(), whole.size()));
    EXPECT_EQ(alone, whole) << count;
    // The same blocks in reverse order through their addresses.
    std::vector<uint8_t*> blocks;
    for (size_t i = count; i-- > 0;) blocks.push_back(data.data() + 8 * i);
    cipher.Decipher_Blocks(blocks.data(), blocks.size());
    EXPECT_EQ(alone, data) << count;
    // And enciphering in one go undoes it.
    ASSERT_TRUE(cipher.Encipher(whole.data(), whole.size()));
    for (size_t i = 0; i < count; ++i) ASSERT_TRUE(cipher.Decipher(whole.data() + 8 * i, 8));
    EXPECT_EQ(alone, whole) << count;
  }
}

TEST(IdeaCipher, RefusesPartialBlocksAndLeavesThemAlone) {
  const IdeaCipher cipher;
  std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<uint8_t> before = data;
  for (size_t length : {0u, 1u, 7u, 9u}) {
    EXPECT_FALSE(cipher.Encipher(data.data(), length)) << length;
    EXPECT_FALSE(cipher.Decipher(data.data(), length)) << length;
  }
  EXPECT_FALSE(cipher.Decipher(static_cast<uint8_t*>(nullptr), 8));
  EXPECT_EQ(before, data);
}

}  // namespace
}  // namespace kavu
