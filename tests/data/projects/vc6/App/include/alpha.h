#define ALPHA_VALUE 1
#define ALPHA_LIMIT 2
