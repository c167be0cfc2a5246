/* Holds a single integer macro and declares no type or function. */
#define LIB_EXTRA 1
