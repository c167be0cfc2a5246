#define WITH_BLANK 1
