// The script language's text, value and expression functions, without a game around them.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/script.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// A table with a scalar `i`, a five-element array `arr` and a game-function-like `KiMiete`.
struct Table {
  // The scalar `i` holds 3, so an index written as `arr[i]` reaches `arr[3]`, which is 13.
  int i = 3;
  int arr[5] = {10, 11, 12, 13, 14};
  int slot = 8;
  // Each entry pairs an address with an element count; the count is what the index checks report,
  // such as "(5 elements)" for `arr` and "(1 element)" for `i`.
  Variables var;
  Table() {
    // These entries point at this object's own members, so a copied Table's `var` would still
    // point into the original.
    var["i"] = Variable{&i, 1};
    var["arr"] = Variable{arr, 5};
    var["KiMiete"] = Variable{&slot, 1};
  }
};

// Callers pass at most six words, because `w` has six slots; slots left unfilled stay empty
// strings.
int evaluate(const Variables& var, std::initializer_list<const char*> words) {
  std::string w[6];
  int n = 0;
  for (const char* s : words) w[n++] = s;
  return Ausrechnen(var, w);
}

}  // namespace

// Two blanks in a row give an empty word, and words past `WORDS_PER_LINE` are dropped: of 25
// words, only `w0` to `w19` are kept.
TEST(ScriptText, ExplodeSplitsAtSingleBlanksIntoTwentyWords) {
  Words w = explode("a b");
  EXPECT_EQ(w[0], "a");
  EXPECT_EQ(w[1], "b");
  for (int i = 2; i < WORDS_PER_LINE; i++) EXPECT_EQ(w[i], "");

  w = explode("a  b");
  EXPECT_EQ(w[0], "a");
  EXPECT_EQ(w[1], "");
  EXPECT_EQ(w[2], "b");

  std::string long32;
  for (int i = 0; i < 25; i++) long32 += "w" + std::to_string(i) + " ";
  w = explode(long32);
  EXPECT_EQ(w[0], "w0");
  EXPECT_EQ(w[19], "w19");

  w = explode("");
  for (const std::string& s : w) EXPECT_EQ(s, "");
}

// "set x 5" has two blanks; 17 more make 19, one between each of the twenty words.
TEST(ScriptText, ImplodeAlwaysWritesNineteenBlanksAndExplodeGivesTheWordsBack) {
  Words w = explode("set x 5");
  const std::string line = implode(w);
  EXPECT_EQ(line, "set x 5" + std::string(17, ' '));
  EXPECT_EQ(explode(line), w);
}

// Each pass replaces matches left to right and resumes after the inserted text. For 11 blanks:
// fours give 1+1+3=5, threes give 1+2=3, twos give 1+1=2. Ten blanks shrink 4, 2, 1.
TEST(ScriptText, ReplaceAllNeverSearchesInsertedText) {
  for (int blanks = 1; blanks <= 10; blanks++) {
    std::string s = "a" + std::string(blanks, ' ') + "b";
    replace_all(s, "    ", " ");
    replace_all(s, "   ", " ");
    replace_all(s, "  ", " ");
    EXPECT_EQ(s, "a b") << blanks << " blanks";
  }
  std::string eleven = "a" + std::string(11, ' ') + "b";
  replace_all(eleven, "    ", " ");
  replace_all(eleven, "   ", " ");
  replace_all(eleven, "  ", " ");
  EXPECT_EQ(eleven, "a  b");
}

// Blanks are stripped before tabs, so blanks that follow a tab survive.
TEST(ScriptText, ReplaceFrontDropsBlanksThenTabs) {
  std::string s = "   cout 1";
  replace_front(s);
  EXPECT_EQ(s, "cout 1");
  s = "\t\tcout 1";
  replace_front(s);
  EXPECT_EQ(s, "cout 1");
  s = "  \t\tcout 1";
  replace_front(s);
  EXPECT_EQ(s, "cout 1");
  s = "\t  cout 1";
  replace_front(s);
  EXPECT_EQ(s, "  cout 1");
}

// The lines are padded through `implode` the way script lines are. Of the duplicate `function f`
// lines, the first one (index 2) wins.
TEST(ScriptText, FindFunctionGivesTheFirstFunctionLineOrMinusOne) {
  const std::vector<std::string> lines = {implode(explode("function start")), implode(explode("end")),
                                          implode(explode("function f")), implode(explode("function f"))};
  EXPECT_EQ(FindFunction("start", lines), 0);
  EXPECT_EQ(FindFunction("f", lines), 2);
  EXPECT_EQ(FindFunction("g", lines), -1);
}

TEST(ScriptValues, NumbersReadLikeAtofAndTruncateTowardZero) {
  const Variables noVariables;
  EXPECT_EQ(GetValue("3.9", noVariables), 3);
  EXPECT_EQ(GetValue("-3.9", noVariables), -3);
  EXPECT_EQ(GetValue("1e3", noVariables), 1000);
  EXPECT_EQ(GetValue("x7", noVariables), 0);
  EXPECT_EQ(GetValue("12abc", noVariables), 12);
  EXPECT_EQ(GetValue("", noVariables), 0);
  EXPECT_DOUBLE_EQ(GetDoubleValue("2.5", noVariables), 2.5);
  EXPECT_DOUBLE_EQ(GetDoubleValue("1e", noVariables), 1.0);
  // Names never read as numbers: no hexadecimal, infinity or not-a-number words.
  EXPECT_EQ(GetDoubleValue("inf", noVariables), 0.0);
  EXPECT_EQ(GetDoubleValue("nan", noVariables), 0.0);
  EXPECT_EQ(GetDoubleValue("0x10", noVariables), 0.0);
}

// Infinities, NaN and anything outside int's range become INT_MIN. Values inside the range
// truncate, so 2147483647.9 gives INT_MAX.
TEST(ScriptValues, ConversionToIntGivesMinimumForWhatDoesNotFit) {
  EXPECT_EQ(scriptInt(std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(scriptInt(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(scriptInt(std::nan("")), INT_MIN);
  EXPECT_EQ(scriptInt(3e9), INT_MIN);
  EXPECT_EQ(scriptInt(-3e9), INT_MIN);
  EXPECT_EQ(scriptInt(2147483647.9), INT_MAX);
  EXPECT_EQ(scriptInt(-2147483648.9), INT_MIN);
  EXPECT_EQ(scriptInt(-0.5), 0);
}

// GetValue reads only an array's first element. GetDoubleValue handles an index of a number or a
// name, but `i+1` is not added up, and the read lands on `arr[0]`, which is 10.
TEST(ScriptValues, NamesReadTheirStorage) {
  Table t;
  EXPECT_EQ(GetValue("i", t.var), 3);
  EXPECT_EQ(GetValue("arr", t.var), 10);
  EXPECT_EQ(GetValue("arr[2]", t.var), 0);  // GetValue knows no elements
  EXPECT_EQ(GetValue("KiMiete", t.var), 8);
  EXPECT_DOUBLE_EQ(GetDoubleValue("arr[i]", t.var), 13);
  EXPECT_DOUBLE_EQ(GetDoubleValue("arr[i+1]", t.var), 10);
  EXPECT_DOUBLE_EQ(GetDoubleValue("arr[4]", t.var), 14);
  EXPECT_DOUBLE_EQ(GetDoubleValue("foo[2]", t.var), 0);
}

// On failure, the reason is written to `problem` when one is passed, and nullptr is returned.
TEST(ScriptValues, ArraybereinigungRefusesUndeclaredNamesAndIndexesOutside) {
  Table t;
  EXPECT_EQ(Arraybereinigung(t.var, "arr[4]"), &t.arr[4]);
  EXPECT_EQ(Arraybereinigung(t.var, "i"), &t.i);
  std::string problem;
  EXPECT_EQ(Arraybereinigung(t.var, "arr[5]", &problem), nullptr);
  EXPECT_EQ(problem, "index 5 outside 'arr' (5 elements)");
  problem.clear();
  EXPECT_EQ(Arraybereinigung(t.var, "arr[-1]", &problem), nullptr);
  EXPECT_EQ(problem, "index -1 outside 'arr' (5 elements)");
  problem.clear();
  EXPECT_EQ(Arraybereinigung(t.var, "i[1]", &problem), nullptr);
  EXPECT_EQ(problem, "index 1 outside 'i' (1 element)");
  problem.clear();
  EXPECT_EQ(Arraybereinigung(t.var, "nix", &problem), nullptr);
  EXPECT_EQ(problem, "undeclared name 'nix'");
  problem.clear();
  EXPECT_DOUBLE_EQ(GetDoubleValue("arr[9]", t.var, &problem), 0);
  EXPECT_EQ(problem, "index 9 outside 'arr' (5 elements)");
}

// Products are formed before sums: 1+2*3*4+5*6 is 1+24+30, which is 55. 3*4/8 is 12/8, which
// truncates to 1.
TEST(ScriptExpression, PrecedenceAndOrder) {
  Table t;
  EXPECT_EQ(evaluate(t.var, {"2", "+3", "*4"}), 14);
  EXPECT_EQ(evaluate(t.var, {"10", "-2", "-3"}), 5);
  EXPECT_EQ(evaluate(t.var, {"2", "*3", "+4", "*5"}), 26);
  EXPECT_EQ(evaluate(t.var, {"1", "+2", "*3", "*4", "+5", "*6"}), 55);
  EXPECT_EQ(evaluate(t.var, {"3", "*4", "/8"}), 1);
  EXPECT_EQ(evaluate(t.var, {"i", "*arr[1]"}), 33);
}

// In doubles, 49 times 1/49 and 98 times 1/98 both land just below 1, so truncation gives 0.
// Dividing by 0 gives infinity, which scriptInt turns into INT_MIN.
TEST(ScriptExpression, DivisionTruncatesTowardZeroThroughTheReciprocal) {
  Table t;
  EXPECT_EQ(evaluate(t.var, {"7", "/2"}), 3);
  EXPECT_EQ(evaluate(t.var, {"0", "-7", "/2"}), -3);
  EXPECT_EQ(evaluate(t.var, {"49", "/49"}), 0);
  EXPECT_EQ(evaluate(t.var, {"98", "/98"}), 0);
  EXPECT_EQ(evaluate(t.var, {"1", "/0"}), INT_MIN);
}

// An empty first word reads as 0. In 2 +3 x *5, reading stops at `x`, so the result is 5.
TEST(ScriptExpression, StopsAtTheFirstWordWithoutASignAndUsesSixWords) {
  Table t;
  EXPECT_EQ(evaluate(t.var, {"1", "2", "+3"}), 1);
  EXPECT_EQ(evaluate(t.var, {"1", "+1", "+1", "+1", "+1", "+1"}), 6);
  EXPECT_EQ(evaluate(t.var, {"2", "+3", "x", "*5"}), 5);
  EXPECT_EQ(evaluate(t.var, {"", "+3"}), 3);
}
