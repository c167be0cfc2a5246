// What the ordered run's headers say holds at every moment, checked where
// it is relied on, in the sanitizer builds (RUKC_CHECK_INVARIANTS): a broken
// one ends the process at once, saying which and where, before the fault it
// leads to is far away. Elsewhere the checks are not compiled.
#ifndef RUKC_ORDERED_INVARIANT_H_
#define RUKC_ORDERED_INVARIANT_H_

#if defined(RUKC_CHECK_INVARIANTS)
#include <cstdio>
#include <cstdlib>

namespace ordered_invariant {
[[noreturn]] inline void Broken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}
}  // namespace ordered_invariant

#define ORDERED_INVARIANT(condition) \
  ((condition) ? static_cast<void>(0) : ::ordered_invariant::Broken(#condition, __FILE__, __LINE__))
#else
#define ORDERED_INVARIANT(condition) static_cast<void>(0)
#endif

#endif  // RUKC_ORDERED_INVARIANT_H_
