#ifndef GAGWIRE_ADMIN_LIST_LIST_CHECKER_H_
#define GAGWIRE_ADMIN_LIST_LIST_CHECKER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/list/check_findings.h"
#include "admin/list/foreign_text_rules.h"
#include "admin/list/line_batch.h"
#include "admin/list/list_shape.h"
#include "admin/list/same_jokes.h"

namespace gagwire::admin {

// What the first reading of a list found that decides what the second
// reports about lines before it had seen the rest: the second reading
// gets the same lines, and reports what the first could not yet.
struct FirstReading {
  ListShape shape;
  // The first second line that is the marker's text, and the first first
  // line that looks like the marker; both count only in a list without one.
  std::optional<std::size_t> out_of_turn;
  std::optional<std::size_t> look_alike;
  // Where the list's bytes above 0x7F read as another code page.
  std::optional<ListEncoding::Misread> misread;
  std::uint64_t fingerprint = 0;  // of the lines read, to tell a list that changed
  std::size_t reported = 0;       // findings the first reading reported
};

// The check as a list is read (check_list). The first reading reports each
// finding as soon as the lines after it can change nothing about it, and
// stops reporting at the first line where they could; a second reading,
// made with what the first found, reports the rest. Findings go out
// through CheckFindings, and only the first `most` messages are worded.
class ListChecker final : public BatchWork {
 public:
  // The first reading, which adds every joke's hash to `hashes` as the
  // lines are digested.
  ListChecker(FindingSink& sink, const std::string& file, std::size_t most, SharedHashes& hashes)
      : file_(file), hashes_(hashes), findings_(sink, most, 0) {}
  // The second, after `first`, whose `hashes` it only looks up.
  ListChecker(FindingSink& sink, const std::string& file, std::size_t most, SharedHashes& hashes,
              const FirstReading& first)
      : file_(file),
        hashes_(hashes),
        first_(&first),
        same_(hashes),
        findings_(sink, most, first.reported) {}

  void digest(LineBatch& batch) const override;
  void take(const LineBatch& batch) override;

  // Reports what the end of the list decides, once it has been read to
  // `shape`. False when the first reading left findings to a second.
  bool finish(const ListShape& shape);

  FirstReading first_reading(const ListShape& shape) const {
    return {shape,        out_of_turn_,        look_alike_, encoding_.misread(),
            fingerprint_, findings_.reported()};
  }

 private:
  // A line of the list, with its place.
  struct Place {
    std::size_t index;
    int line;  // an editor's
  };

  // Whether a list without a marker is read to its end, where the check
  // looks for what its sysop meant as the marker.
  bool read_to_its_end() const;
  bool out_of_turn(std::size_t index) const;
  bool look_alike(std::size_t index) const;

  // The first reading meets a line whose findings the rest of the list
  // decides: it reports nothing more.
  void unsure();
  void weigh(std::string_view line, Place at);
  void after_marker(std::uint8_t flags, std::string_view line, Place at);
  void end_of_list(std::string_view line, std::uint8_t flags, Place at);
  void note_pairing(std::string_view line, std::uint8_t flags, Place at);
  void where_pairing_breaks(Place marker);
  void joke_line(std::string_view line, std::uint8_t flags, std::size_t nuls, Place at,
                 std::size_t lfs);
  void same_joke(std::uint64_t hash, std::string_view first, std::string_view second, Place at,
                 int second_line);
  std::vector<Finding> last_findings(const ListShape& shape);

  const std::string& file_;
  SharedHashes& hashes_;
  const FirstReading* first_ = nullptr;  // in the second reading
  SameJokes same_{hashes_};
  CheckFindings findings_;
  int editor_ = 1;  // where the next line starts for an editor
  std::optional<std::size_t> marker_;
  std::uint64_t fingerprint_ = 0;
  bool lf_lines_ = false;
  std::size_t unread_ = 0;  // lines after the marker that hold more than blanks
  int first_unread_ = 0;
  std::optional<std::size_t> out_of_turn_;
  std::optional<std::size_t> look_alike_;
  std::optional<Place> first_blank_;
  std::optional<Place> first_question_;
  ListEncoding encoding_;             // the first reading's weighing
  std::size_t weighed_ = 0;           // lines weighed so far
  std::optional<Finding> only_line_;  // what lf_marker_finding finds in the first line
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_CHECKER_H_
