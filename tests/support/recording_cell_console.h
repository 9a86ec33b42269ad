#ifndef GAGWIRE_TESTS_SUPPORT_RECORDING_CELL_CONSOLE_H_
#define GAGWIRE_TESTS_SUPPORT_RECORDING_CELL_CONSOLE_H_

#include <optional>
#include <vector>

#include "platform/cell_console.h"

namespace gagwire::testing {

// A cell console in memory: a window of cells as they were drawn, and a
// count of every other call, so tests can see what a display sent.
class RecordingCellConsole final : public CellConsole {
 public:
  // A cell the console showed before anything was drawn on it.
  static constexpr ConsoleCell kOld{U'o', 2, 5};

  explicit RecordingCellConsole(TerminalSize size = {25, 80})
      : cells(size.rows, std::vector<ConsoleCell>(size.columns, kOld)), size_(size) {}

  TerminalSize size() const override { return size_; }
  void take_over(const ColourTable& table) override {
    colours = table;
    cursor_hidden = true;
  }
  void draw(int row, int column, std::span<const ConsoleCell> drawn) override {
    draws.push_back(Draw{row, column, static_cast<int>(drawn.size())});
    for (std::size_t i = 0; i < drawn.size(); ++i)
      if (row < size_.rows && column + static_cast<int>(i) < size_.columns)
        cells[row][column + i] = drawn[i];
  }
  void clear() override {
    ++clears;
    for (auto& row : cells) row.assign(row.size(), ConsoleCell{});
  }
  void move_cursor(int row, int column) override {
    ++cursor_moves;
    cursor_row = row;
    cursor_column = column;
  }
  void ring_bell() override { ++bells; }
  void give_back() override {
    ++given_back;
    cursor_hidden = false;
  }

  struct Draw {
    int row;
    int column;
    int count;
  };

  std::vector<std::vector<ConsoleCell>> cells;  // [row][column], 0-based
  std::vector<Draw> draws;
  std::optional<ColourTable> colours;  // the table of the last take_over
  bool cursor_hidden = false;
  int cursor_row = -1;
  int cursor_column = -1;
  int cursor_moves = 0;
  int clears = 0;
  int bells = 0;
  int given_back = 0;

 private:
  TerminalSize size_;
};

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_RECORDING_CELL_CONSOLE_H_
