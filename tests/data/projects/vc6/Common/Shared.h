#define SHARED_VALUE 1
