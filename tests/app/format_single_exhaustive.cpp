// Checks format_single against an independent reference for every positive
// finite single value, and the sign rule on a sample of negative ones.
//
// The reference takes a different road from format_single: it expands each
// value m * 2^e exactly in decimal (m * 2^e for e >= 0, m * 5^-e shifted
// -e places for e < 0) in base 10^9, reads the leading eight digits, rounds
// the digit string, and lays out the text on a fixed row of digit places.
// Within one exponent the expansion of m + 1 is that of m plus one step,
// so each value costs one big-number addition.
//
// Usage: format_single_exhaustive [threads [stride]]. threads defaults to
// every core; a stride of k checks one block of values in k, for timing.
// Exits 1 on the first mismatch, naming the value's bits and both texts.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/format_single.h"

namespace {

constexpr std::uint32_t kBase = 1'000'000'000;
constexpr int kLimbs = 14;  // 2^24 * 5^149 is below 10^112
constexpr int kBlockBits = 18;
constexpr std::uint32_t kFractions = 1u << 23;
constexpr std::uint32_t kBlocksPerExponent = kFractions >> kBlockBits;
constexpr std::uint32_t kNegativeSampleMask = 0xFFF;

// An exact non-negative integer in base 10^9, least significant limb first.
struct BigDecimal {
  std::array<std::uint32_t, kLimbs> limb{};
  int size = 1;

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
      limb[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limb[size++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  void add(const BigDecimal& other) {
    std::uint32_t carry = 0;
    for (int i = 0; i < other.size || carry != 0; ++i) {
      if (i == size) limb[size++] = 0;
      std::uint32_t sum = limb[i] + (i < other.size ? other.limb[i] : 0) + carry;
      carry = sum >= kBase;
      limb[i] = carry ? sum - kBase : sum;
    }
  }
};

BigDecimal power(std::uint32_t base, int exponent) {
  BigDecimal result;
  result.limb[0] = 1;
  for (int i = 0; i < exponent; ++i) result.multiply(base);
  return result;
}

// The expected text of value / 10^fraction_digits, with its sign position.
std::string reference_text(bool negative, const BigDecimal& value, int fraction_digits) {
  // The leading eight digits, zero-padded when the value has fewer.
  char lead[20];
  int count = 0;
  char top_digits[10];
  int top_count = 0;
  for (std::uint32_t top = value.limb[value.size - 1]; top != 0; top /= 10)
    top_digits[top_count++] = static_cast<char>('0' + top % 10);
  for (int i = top_count - 1; i >= 0; --i) lead[count++] = top_digits[i];
  if (value.size >= 2) {
    std::uint32_t next = value.limb[value.size - 2];
    for (std::uint32_t scale = kBase / 10; scale != 0; scale /= 10)
      lead[count++] = static_cast<char>('0' + next / scale % 10);
  }
  while (count < 8) lead[count++] = '0';
  int leading_place = top_count + 9 * (value.size - 1) - 1 - fraction_digits;

  // Seven digits; an eighth of 5 or more rounds the digit string up.
  char digits[8];
  for (int i = 0; i < 7; ++i) digits[i] = lead[i];
  if (lead[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      ++leading_place;
    }
  }
  int n = 7;
  while (digits[n - 1] == '0') --n;
  int last_place = leading_place - n + 1;

  std::string text(1, negative ? '-' : ' ');
  if (leading_place <= 6 && last_place >= -7) {
    // Places 10^6 down to 10^-7, filled around the digits with zeros.
    char places[14];
    for (char& place : places) place = '0';
    for (int i = 0; i < n; ++i) places[6 - (leading_place - i)] = digits[i];
    for (int place = leading_place; place >= 0; --place) text += places[6 - place];
    if (last_place < 0) {
      text += '.';
      for (int place = -1; place >= last_place; --place) text += places[6 - place];
    }
  } else {
    text += digits[0];
    if (n > 1) {
      text += '.';
      text.append(digits + 1, static_cast<std::size_t>(n - 1));
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%+03d", leading_place);
    text += exponent;
  }
  return text;
}

struct Mismatch {
  std::uint32_t bits;
  std::string expected;
  std::string got;
};

class Checker {
 public:
  explicit Checker(std::uint32_t stride) : stride_(stride) {
    for (int biased = 0; biased < 255; ++biased) {
      int e = biased == 0 ? -149 : biased - 150;
      steps_[biased] = e >= 0 ? power(2, e) : power(5, -e);
    }
  }

  void run_worker() {
    const std::uint32_t units = 255 * kBlocksPerExponent;
    for (std::uint32_t unit = next_unit_.fetch_add(stride_); unit < units && !failed_;
         unit = next_unit_.fetch_add(stride_)) {
      check_block(static_cast<int>(unit / kBlocksPerExponent),
                  unit % kBlocksPerExponent << kBlockBits);
    }
  }

  bool failed() const { return failed_; }
  const Mismatch& mismatch() const { return mismatch_; }
  std::uint64_t positives() const { return positives_; }
  std::uint64_t negatives() const { return negatives_; }

 private:
  void check_block(int biased, std::uint32_t first_fraction) {
    const BigDecimal& step = steps_[biased];
    int fraction_digits = biased == 0 ? 149 : std::max(150 - biased, 0);
    std::uint32_t implicit = biased == 0 ? 0 : kFractions;
    std::uint32_t fraction = biased == 0 && first_fraction == 0 ? 1 : first_fraction;

    BigDecimal value = step;
    value.multiply(implicit + fraction);
    std::uint64_t positives = 0;
    std::uint64_t negatives = 0;
    for (; fraction < first_fraction + (1u << kBlockBits); ++fraction, value.add(step)) {
      std::uint32_t bits = static_cast<std::uint32_t>(biased) << 23 | fraction;
      float single = std::bit_cast<float>(bits);
      std::string got = gagwire::format_single(single);
      std::string expected = reference_text(false, value, fraction_digits);
      if (got != expected) return fail(bits, expected, got);
      ++positives;
      if ((fraction & kNegativeSampleMask) == 0) {
        got = gagwire::format_single(-single);
        expected.front() = '-';
        if (got != expected) return fail(bits | 0x80000000u, expected, got);
        ++negatives;
      }
    }
    positives_ += positives;
    negatives_ += negatives;
  }

  void fail(std::uint32_t bits, const std::string& expected, const std::string& got) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return;
    mismatch_ = {bits, expected, got};
    failed_ = true;
  }

  const std::uint32_t stride_;
  std::array<BigDecimal, 255> steps_;
  std::atomic<std::uint32_t> next_unit_{0};
  std::atomic<bool> failed_{false};
  std::atomic<std::uint64_t> positives_{0};
  std::atomic<std::uint64_t> negatives_{0};
  std::mutex mutex_;
  Mismatch mismatch_;
};

}  // namespace

int main(int argc, char** argv) {
  unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  auto stride = static_cast<std::uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
  if (stride == 0) stride = 1;

  for (float zero : {0.0f, -0.0f}) {
    if (gagwire::format_single(zero) != " 0") {
      std::printf("mismatch: bits 0x%08X expected \" 0\" got \"%s\"\n",
                  std::bit_cast<std::uint32_t>(zero), gagwire::format_single(zero).c_str());
      return 1;
    }
  }

  auto start = std::chrono::steady_clock::now();
  Checker checker(stride);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back([&checker] { checker.run_worker(); });
  for (std::thread& worker : workers) worker.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (checker.failed()) {
    const Mismatch& m = checker.mismatch();
    std::printf("mismatch: bits 0x%08X expected \"%s\" got \"%s\"\n", m.bits, m.expected.c_str(),
                m.got.c_str());
    return 1;
  }
  std::printf(
      "format_single: %llu positive and %llu negative singles match the reference (%u threads, "
      "%.1f s)\n",
      static_cast<unsigned long long>(checker.positives()),
      static_cast<unsigned long long>(checker.negatives()), threads, seconds);
  return 0;
}
