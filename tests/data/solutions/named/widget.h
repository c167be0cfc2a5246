/* Holds one marker macro with the value 1 and nothing else. */
#define WIDGET_NEW 1
