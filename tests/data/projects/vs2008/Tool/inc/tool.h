#define TOOL_VALUE 1
