/*
 * Builds failure text from a table of messages and the error's site; the error's context is not
 * read here. A start-up failure has no site, so its message is only framed by line ends.
 */
#include "textio/failure_report.h"

#include "textio/hex_text.h"

namespace gagwire {
namespace {

struct Message {
  std::uint16_t number;
  std::string_view text;
};

// A number without a row here gets the fallback text of failure_message, so a new FailureNumber
// needs its row too.
constexpr Message kMessages[] = {
    {kIllegalFunctionCall, "Illegal function call"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kTypeMismatch, "Type mismatch"},
    {kOutOfStringSpace, "Out of string space"},
    {kDeviceFault, "Device fault"},
    {kFileNotFound, "File not found"},
    {kDeviceIoError, "Device I/O error"},
    {kDiskFull, "Disk full"},
    {kInputPastEndOfFile, "Input past end of file"},
    {kTooManyFiles, "Too many files"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kDiskMediaError, "Disk-media error"},
    {kPathFileAccessError, "Path/File access error"},
};

// Where each module's code begins; a site's offset counts from there.
constexpr std::uint16_t kGagwireBase = 0x1A2F;
constexpr std::uint16_t kWinboxBase = 0x1F94;

}  // namespace

std::string_view failure_message(std::uint16_t number) {
  for (const Message& message : kMessages)
    if (message.number == number) return message.text;
  return "Unprintable error";
}

std::string failure_report(const RunError& error) {
  bool winbox = error.site.module == Module::kWinbox;
  std::string report = "\r\n";
  report += failure_message(error.number);
  report += " in module ";
  // Both names fill 8 bytes, which keeps the field's width fixed; WINBOX is thus followed by three
  // blanks in the report.
  report += winbox ? "WINBOX  " : "GAGWIRE ";
  report += " at address ";
  // Base and offset are printed side by side, not added: offset 0x2B in kGagwire gives 1A2F:002B.
  report += hex_text(winbox ? kWinboxBase : kGagwireBase, 4);
  report += ':';
  report += hex_text(error.site.offset, 4);
  report += "\r\n";
  return report;
}

std::string start_up_failure_report(std::string_view message) {
  std::string report = "\r\n";
  report += message;
  report += "\r\n";
  return report;
}

}  // namespace gagwire
