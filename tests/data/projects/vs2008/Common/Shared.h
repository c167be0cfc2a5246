#define COMMON_VALUE 1
