#define NOT_AN_ITEM 1
