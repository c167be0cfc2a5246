/* Defines a limit of 10 and declares LegacyInit without parameters. */
#define LEGACY_LIMIT 10
int LegacyInit(void);
