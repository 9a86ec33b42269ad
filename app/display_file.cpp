#include "app/display_file.h"

#include <string>
#include <string_view>

#include "app/run_file.h"
#include "app/run_sites.h"
#include "textio/byte_string.h"

namespace gagwire {
namespace {

const std::string kRule(33, '\xC4');
const std::string kHeadingTop = "@X07@X1E\xDA" + kRule + "\xBF@X07";
const std::string kHeadingText = std::string("@X07@X1E\xB3") + kDisplayFileHeading + "\xB3@X07";
const std::string kHeadingBottom = "@X07@X1E\xC0" + kRule + "\xD9@X07";

std::string_view trim_blanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

void write_display_file(TextFile& files, const JokePair& pair) {
  files.close_all(site::kDisplayCloseAll);
  files.open_output(kDisplayFileName, kRunFile, site::kDisplayOpen);
  for (std::string_view line :
       {std::string_view(), std::string_view(), std::string_view(), std::string_view(kHeadingTop),
        std::string_view(kHeadingText), std::string_view(kHeadingBottom), std::string_view()})
    files.print_line(kRunFile, line, site::kDisplayLine);

  std::string first =
      join_text(join_text("@X0A", trim_blanks(pair.first_line), site::kDisplayJoinFirst),
                "@X70@X07", site::kDisplayJoinFirst);
  files.print_line(kRunFile, first, site::kDisplayLine);
  std::string second = join_text(join_text("@X0E", pair.second_line, site::kDisplayJoinSecond),
                                 "@X07", site::kDisplayJoinSecond);
  files.print_line(kRunFile, second, site::kDisplayLine);
  files.print_line(kRunFile, "@X07", site::kDisplayLine);
  files.print_line(kRunFile, "", site::kDisplayLine);
  files.close(kRunFile, site::kDisplayClose);
}

}  // namespace gagwire
