/* Pairs a size constant with a struct that holds one id. */
#define LIB_SIZE 64
struct LibItem { int id; };
