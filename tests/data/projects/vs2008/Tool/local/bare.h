#define BARE_VALUE 1
