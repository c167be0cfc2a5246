#define BOM_FIRST 1
// UTF-8 かな comment
int g_after_bom;
