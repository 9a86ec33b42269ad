#ifndef GAGWIRE_TEXTIO_TEXT_FILE_H_
#define GAGWIRE_TEXTIO_TEXT_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "textio/byte_scanner.h"
#include "textio/run_error.h"

namespace gagwire {

// The name under which the service opens the file named `name`: its
// letters a to z folded to capitals, every other byte as it stands.
std::string file_name_on_disk(std::string_view name);

// Sequential text files known by a file number from 1 to 255.
//
// Reading: only CR ends a line and a LF right behind it is dropped; a LF
// alone stays in the text, and so does a CR that follows such a LF; NUL
// bytes are dropped; the first Ctrl-Z byte ends the file.
// Writing: each line is the text and CR LF; output gathers in a block of
// 512 bytes, unless open_output is given another size, that reaches the
// file only when a further byte needs room or at close. Reading fetches
// larger blocks, which changes nothing that is read, and marks the bytes
// of each that matter to the line rules; either way an open file costs a
// fixed amount of memory.
//
// A file reopened for writing is never emptied up front: each block is
// written from the start and the file is cut to the length written at
// close. The file system puts the new contents in the old one's place
// whole at close (FileSystem::open_for_writing), so a failure before then
// leaves the old contents as they were.
//
// Every operation completes or raises RunError at the caller's `site`.
class TextFile final {
 public:
  static constexpr std::size_t kOutputBlock = 512;
  static constexpr std::size_t kInputBlock = 131072;
  static constexpr std::size_t kMaxLine = kMaxPlainLine;
  static constexpr int kMaxNumber = 255;

  // `scanner` finds the bytes that matter to reading; tests hand in each
  // scanner in turn. It must outlive this.
  explicit TextFile(FileSystem& file_system, const ByteScanner& scanner = widest_scanner());
  // Releases whatever is still open without writing pending output; the
  // run's end sequence closes files properly before this.
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // `name` is folded to capitals before use. `number` must be free and
  // from 1 to 255; opening onto a number in use throws std::logic_error,
  // as does every other operation on a number with no file open (close
  // excepted), since either is a fault of the program.
  void open_input(std::string_view name, int number, Site site);
  // `block` is the size of the block output gathers in: a long file
  // written in one go reaches the host in fewer writes of larger blocks,
  // which changes no byte written.
  void open_output(std::string_view name, int number, Site site, std::size_t block = kOutputBlock);
  // The next line without its line end. Raises 62 "Input past end of file"
  // when the file is at its end, 5 "Illegal function call" for a line of
  // 32,767 bytes or more.
  std::string read_line(int number, Site site);
  // The same into `text`, whose earlier contents are replaced; reusing one
  // text keeps a long scan through the joke list free of allocations.
  void read_line(int number, std::string& text, Site site);
  // The same line again, without a copy where it can be had without one:
  // a view of the fetched bytes when the line lies whole in them and ends
  // in CR LF, else of `room`, which then holds the line. The view is valid
  // until the next operation on the file or on `room`.
  std::string_view read_line_view(int number, std::string& room, Site site);
  // read_line without keeping the line: the same bytes are taken and the
  // same failures raised. The second form returns whether the line equals
  // `text`, NUL bytes dropped as they are in reading.
  void skip_line(int number, Site site);
  bool skip_line(int number, std::string_view text, Site site);
  // Skips up to `count` lines, as skip_line would, for as long as each lies
  // whole in the bytes already fetched, ends in CR LF and holds no other
  // byte that the line rules act on, and stops before a line equal to
  // `stop_before` or too long to read. Returns the number skipped. Never
  // reads from the file and never fails: the line it stops at is left to
  // skip_line or read_line, which apply every rule.
  std::uint64_t skip_plain_lines(int number, std::uint64_t count, std::string_view stop_before);
  // skip_plain_lines, which sets `taken` to the number of lines skipped,
  // and the bytes of those lines, each with its CR LF: a view valid until
  // the next operation on the file, for a reader that looks at every line
  // without taking them one at a time.
  std::string_view take_plain_lines(int number, std::uint64_t count, std::string_view stop_before,
                                    std::uint64_t& taken);
  void print_line(int number, std::string_view text, Site site);
  // Writes `bytes` as they stand, with no line end added: lines that
  // already carry their CR LF.
  void write_bytes(int number, std::string_view bytes, Site site);
  // Writes pending output and releases the file; a number with no file
  // open does nothing. The file is released even when this fails.
  void close(int number, Site site);
  // close() for every open file, lowest number first. After a failure the
  // failing file is released, so calling again closes the rest.
  void close_all(Site site);

  bool is_open(int number) const;
  // Whether a LF has been taken as text of a line of the file `number`,
  // open for reading, so far.
  bool line_feeds_read(int number) const;
  // Whether reading has dropped a NUL byte from a line of the file
  // `number`, open for reading, so far.
  bool nuls_dropped(int number) const;
  bool any_open() const;

 private:
  struct OpenFile;

  OpenFile& file(int number);
  // Raises `number` at `site`, naming the file, the line being read and
  // the host's refusal `host`, if any.
  [[noreturn]] static void fail(const OpenFile& open, std::uint16_t number, Site site,
                                HostError host = {});
  // Opens the file and puts it under `number` with its block of `block`
  // bytes; raises 7 "Out of memory", the file released, when the block
  // cannot be had.
  void open(std::string_view name, int number, bool for_writing, Site site, std::size_t block);
  int take_byte(OpenFile& open, Site site);
  // The next line when it lies whole in the block, ends in CR LF and is
  // short enough to read, taken with its line end; otherwise nothing, and
  // nothing taken.
  static std::optional<std::string_view> take_plain_line(OpenFile& open);
  // Reads the next line into `sink`, which keeps what it needs of it.
  template <class Sink>
  void take_line(OpenFile& open, Sink& sink, Site site);
  // Writes the pending block; on a failure the file is released before
  // the failure is raised.
  void write_block(int number, Site site);
  // The slot of file `number`, which the caller has checked.
  std::unique_ptr<OpenFile>& slot(int number) { return files_[static_cast<std::size_t>(number)]; }
  const std::unique_ptr<OpenFile>& slot(int number) const {
    return files_[static_cast<std::size_t>(number)];
  }

  FileSystem& file_system_;
  const ByteScanner& scanner_;
  std::array<std::unique_ptr<OpenFile>, kMaxNumber + 1> files_;
};

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_TEXT_FILE_H_
