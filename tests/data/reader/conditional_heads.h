/* A header the conditional check used to skip: every shape below passes. */
#ifndef CONDITIONAL_HEADS_H
#  define CONDITIONAL_HEADS_H

#ifdef __cplusplus
namespace Heads
{
#endif

# ifdef HEADS_BLOCKS
#  define HEADS_OPEN {
#  define HEADS_GUARD(x) do { \
	if (x) { /* a comment over \
	   two lines */ \
	} \
	} while (0)
# endif
#define HEADS_CLOSE }

#ifdef UNICODE
struct HeadsTextW {
#elif defined(HEADS_WIDE)
struct HeadsTextX {
#else
struct HeadsTextA {
#endif
	int length;
};

int HeadsCount(int n);
extern int heads_total;

#ifdef __cplusplus
}
#endif
#endif
