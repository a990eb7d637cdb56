#include "english/affix_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavu {
namespace {

std::vector<std::string> Candidates(const std::string& token) {
  CandidateList list;
  Build_Candidates(token, &list);
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.size(); ++i) {
    std::string text(static_cast<size_t>(list[i].size()), '\0');
    EXPECT_EQ(list[i].size(), list[i].Write(token, text.data()));
    out.push_back(text);
  }
  return out;
}

TEST(AffixRulesTest, CandidatesInGenerationOrder) {
  struct Case {
    std::string token;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"cities", {"cities", "citie", "city"}},
      {"boxes", {"boxes", "boxe", "box"}},
      {"knives", {"knives", "knive", "knif", "knife"}},
      {"walked", {"walked", "walk", "walke"}},
      {"making", {"making", "mak", "make"}},
      {"apples", {"apples", "pples"}},  // the prefix rule wins
      {"unhappy", {"unhappy", "happy"}},
      {"a", {"a"}},    // nothing left after the prefix, and no suffix
      {"un", {"un"}},
      {"3.", {"3.", "3"}},
      {"cats", {"cats", "cat"}},
      {"s", {"s"}},
      {"es", {"es", "e"}},
      {"buses", {"buses", "buse", "bus"}},
      {"quizzes", {"quizzes", "quizze", "quizz"}},
      {"churches", {"churches", "churche", "church"}},
      {"wishes", {"wishes", "wishe", "wish"}},
      {"ches", {"ches", "che"}},  // "ches" needs more than four bytes
      {"keys", {"keys", "key"}},
      {"boies", {"boies", "boie"}},  // a vowel before "ies": no "y" form
      {"ties", {"ties", "tie", "ty"}},
      {"wolves", {"wolves", "wolve", "wolf", "wolfe"}},
      {"heroes", {"heroes", "heroe", "hero"}},
      {"zooes", {"zooes", "zooe"}},  // a vowel before "oes"
      {"tomatoes", {"tomatoes", "tomatoe", "tomato"}},
      {"bob's", {"bob's", "bob'", "bob"}},
      {"eating", {"eating", "eat", "eate"}},
      {"xyz", {"xyz"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, Candidates(c.token)) << c.token;
}

TEST(AffixRulesTest, PrefixRuleReportsWhetherItAdded) {
  CandidateList list;
  EXPECT_TRUE(Prefix_Rule("again", &list));
  EXPECT_FALSE(Prefix_Rule("a", &list));
  EXPECT_FALSE(Prefix_Rule("beta", &list));
  EXPECT_EQ(1, list.size());
  EXPECT_EQ(1, list[0].from);
  EXPECT_EQ(4, list[0].length);
}

}  // namespace
}  // namespace kavu
