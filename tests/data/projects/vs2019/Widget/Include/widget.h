#define WIDGET_VALUE 1
