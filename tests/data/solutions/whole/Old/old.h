/* Declares OldRun between two constants; SHARED_VALUE has the same value in shared.h. */
#define OLD_FLAG 2
int OldRun(int);
#define SHARED_VALUE 1
