/* Holds one marker macro, under another name than widget.h uses. */
#define WIDGET_OLD 1
