#include "app/run_sequence.h"

#include <optional>
#include <string>

#include "app/counter_file.h"
#include "app/display_file.h"
#include "app/joke_selection.h"
#include "app/option_text.h"
#include "app/run_file.h"
#include "app/run_sites.h"
#include "screen/run_screens.h"

namespace gagwire {
namespace {

Site reset_counter(TextScreen& screen, TextFile& files) {
  draw_reset_frame(screen);
  // The counter file need not exist and is not read.
  write_counter(files, 1);
  show_reset_message(screen);
  return site::kResetEnd;
}

// Returns the site of the step that ended the run, or nothing when the
// counter ran past the list and the pass must start again.
std::optional<Site> run_pass(std::string_view command_line, TextScreen& screen, TextFile& files,
                             RunRecord& record) {
  RunValues& run = record.values;
  screen.clear();
  run.option = option_text(command_line);
  RunMode mode = run_mode(run.option);
  if (mode == RunMode::kReset) return reset_counter(screen, files);
  run.no_board = mode == RunMode::kNoBoard;

  draw_main_frame(screen, run.no_board);
  show_banner(screen);

  // The counter is rewritten before the data file is read, so a run that
  // fails in the selection still moves on to the next joke.
  run.counter = read_counter(files);
  if (!record.restarted) record.counter = run.counter;
  run.next_counter = run.counter + 1;
  write_counter(files, run.next_counter);

  if (select_joke(files, run.counter, run.pair) == Selection::kEndOfList) {
    // Meeting the marker again right after the restart means the list
    // holds no joke at all; restarting once more would never end.
    if (record.restarted) raise_run_error(kInputPastEndOfFile, site::kSecondMarker);
    files.close(kRunFile, site::kRestartClose);
    write_counter(files, 1);
    return std::nullopt;
  }

  write_empty_lines(screen, 2);
  draw_joke_boxes(screen, run.pair.first_line, run.pair.second_line);

  if (run.no_board) {
    files.close(kRunFile, site::kNoBoardClose);
    park_cursor_no_board(screen);
    return site::kNoBoardEnd;
  }

  draw_notice_boxes(screen);
  park_cursor_normal(screen);
  write_display_file(files, run.pair);
  return site::kNormalEnd;
}

}  // namespace

Site run_passes(std::string_view command_line, TextScreen& screen, TextFile& files,
                RunRecord& record) {
  record = RunRecord();
  if (std::optional<Site> end = run_pass(command_line, screen, files, record)) return *end;

  // reset_run: every file closed, every value back to empty or zero; the
  // screen keeps what the first pass drew until the next pass clears it.
  files.close_all(site::kResetRun);
  record.values = RunValues();
  record.restarted = true;
  // A restarted pass either ends or raises: it never asks for a restart.
  return *run_pass(command_line, screen, files, record);
}

Site run_passes(std::string_view command_line, TextScreen& screen, TextFile& files) {
  RunRecord record;
  return run_passes(command_line, screen, files, record);
}

}  // namespace gagwire
