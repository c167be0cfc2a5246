#include "alpha.h"

#define MAIN_ONLY 1

int main() { return ALPHA_VALUE; }
