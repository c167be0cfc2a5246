/* Defines SHARED_VALUE exactly as old.h does, so both can be included. */
#define SHARED_VALUE 1
struct SharedPoint { int x; };
