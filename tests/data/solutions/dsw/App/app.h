/* Defines a version constant and declares AppMain, which takes one int. */
#define APP_VERSION 6
int AppMain(int);
