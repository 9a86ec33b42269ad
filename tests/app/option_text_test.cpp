/*
 * Checks how command line words become one option text, and which run mode or question it selects.
 * The mode cases take the full path through command_line_text, option_text and run_mode, while the
 * question cases start from finished option texts.
 */
#include "app/option_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gagwire {
namespace {

TEST(OptionTextTest, ModesFromCommandLines) {
  struct Case {
    std::vector<const char*> args;
    const char* option;
    RunMode mode;
  } cases[] = {
      {{}, "", RunMode::kNormal},
      {{"/R"}, "/R", RunMode::kReset},
      {{"/r"}, "/R", RunMode::kReset},
      {{" /r"}, "/R", RunMode::kReset},
      {{"   /R"}, "/R", RunMode::kReset},
      {{"/R "}, "/R ", RunMode::kNormal},
      {{"/nobbs"}, "/NOBBS", RunMode::kNoBoard},
      {{"/NoBbS"}, "/NOBBS", RunMode::kNoBoard},
      {{"/NOBBS", "/R"}, "/NOBBS /R", RunMode::kNormal},
      {{"", "/R"}, "/R", RunMode::kReset},
      {{"/X"}, "/X", RunMode::kNormal},
      {{"/R\r"}, "/R", RunMode::kReset},
      {{"/R\rjunk"}, "/R", RunMode::kReset},
      {{"\t/R"}, "\t/R", RunMode::kNormal},
      {{"/\xE9r"}, "/\xE9R", RunMode::kNormal},
  };
  for (const Case& c : cases) {
    // The program name comes first and must not reach the option: without arguments the text is
    // empty.
    std::vector<const char*> argv{"gagwire"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string option = option_text(command_line_text(static_cast<int>(argv.size()), argv.data()));
    EXPECT_EQ(option, c.option) << "option " << c.option;
    EXPECT_EQ(run_mode(option), c.mode) << "option " << c.option;
  }
}

// The explicit length keeps the NUL and the x; the literal alone would end at the NUL and leave
// the cut untested.
TEST(OptionTextTest, CutAtNul) { EXPECT_EQ(option_text(std::string("/r\0x", 4)), "/R"); }

TEST(OptionTextTest, QuestionsAboutTheProgram) {
  const struct {
    const char* option;
    Question question;
  } cases[] = {
      {"--HELP", Question::kUsage},      {"-H", Question::kUsage},     {"/?", Question::kUsage},
      {"--VERSION", Question::kVersion}, {"--HELP ", Question::kNone}, {"-HELP", Question::kNone},
      {"/R", Question::kNone},           {"", Question::kNone},
  };
  // Nothing trims these texts first, so the blank in "--HELP " makes it no question.
  for (const auto& c : cases) EXPECT_EQ(question(c.option), c.question) << c.option;
}

}  // namespace
}  // namespace gagwire
