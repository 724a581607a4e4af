// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation allocates nothing: every operator new and (outside the sanitizer build,
// whose runtime owns malloc) every malloc, calloc and realloc in this test binary is
// counted, and a batch of varied expressions must leave the count unchanged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {
// Grows and is never reset, so a test compares two readings of it. It is constant-initialized, so
// allocations made by static constructors before main find it ready.
std::atomic<long> g_allocations{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
// glibc's own entry points. The replacements below forward to them, because calling malloc from
// inside malloc would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
#endif

// Outside the sanitizer build one call counts twice, here and in malloc, so the tests check for
// zero or a lower bound and not for an exact number.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would end in bad_alloc, so size 0 asks for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kc {
namespace {

TEST(Allocation, CalculationsAllocateNothing) {
  auto e = std::make_unique<TCalcEngine>();
  EngineInit(*e);
  SetUserBase(*e, 7);
  const std::vector<std::string> batch = {
      "DIM RATE, X", "RATE=0.075", "X=(RATE+1)^12*1000", "sin(30)+&hFF*2", "1/3", "2^60", "10^5000",
      "1/0", "0/0", "&u123+&b1010-&o17", "NOT 5 AND 3 OR 12 XOR 1 SHL 2", "7.5 MOD 2", "(((1+2)*3)-4)/5",
      "123456789012345678901234567890.123456789", "PI*RND", "ARCTAN(1)+EXP(2)+SQR(2)", "1E5", "&X", "SIN",
      "DIM " + std::string(45, 'Q'), "X=1,2", "5 5#", std::string(255, '9'),
  };
  const long before = g_allocations.load();
  // The batch and the engine are built before the first reading, so their own allocations stay out
  // of the difference. The last argument is true in even rounds and false in odd ones.
  for (int round = 0; round < 20; ++round)
    for (const auto& text : batch) CalcExpression(*e, text, round % 2 == 0);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace kc

namespace kc {
namespace {

TEST(Allocation, CounterSeesAllocations) {
  const long before = g_allocations.load();
  auto text = std::make_unique<std::string>(100, 'x');
  // volatile keeps the compiler from dropping the unused malloc and free as a pair.
  void* volatile block = std::malloc(64);
  std::free(block);
  EXPECT_GE(g_allocations.load() - before, 2);
}

}  // namespace
}  // namespace kc
