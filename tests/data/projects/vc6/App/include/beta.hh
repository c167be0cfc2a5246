#define BETA_HH 1
