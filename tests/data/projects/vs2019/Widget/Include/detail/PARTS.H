#define PARTS_VALUE 1
