// Win32-style declarations: macros, typedefs of every form, structures,
// enumerations, external functions and variables, a linkage block.
#ifndef WIN32_TYPES_H
#define WIN32_TYPES_H

#include <windows.h>

#define MAX_NAME_LEN    64
#define MAX_PATH_LEN    260
#define WM_APP_NOTIFY   (WM_APP + 1)
// b must fit in 16 bits, or its upper bits mix into a. MAKE_ID(1, 2) gives 0x10002.
#define MAKE_ID(a, b)   (((a) << 16) | (b))
// The do/while (0) makes the expansion one statement, so it can stand before an else. A break
// inside x leaves only this loop.
#define LONG_MACRO(x) \
	do { \
		x; \
	} while (0)

typedef unsigned char   BYTE8;
typedef unsigned short  WORD16;
typedef unsigned long   DWORD32, *PDWORD32;
typedef char            NAME_BUF[MAX_NAME_LEN];
typedef int (*PFN_COMPARE)(const void*, const void*);
typedef BOOL (CALLBACK* ENUM_PROC)(HWND, LPARAM);
// Only PFN_NOTIFY is a function pointer; PFN_OTHER has no star of its own and names plain void.
typedef void (WINAPI *PFN_NOTIFY)(DWORD dwCode), PFN_OTHER;
typedef CArray<CPoint, CPoint&> CPointArray;

typedef struct tagITEM {
	int     nId;
	char    szName[MAX_NAME_LEN];
	// The tag is needed here because the name ITEM does not exist until the typedef ends.
	struct tagITEM* pNext;
} ITEM, *PITEM, FAR *LPITEM;

typedef struct _NODE NODE;

typedef union _VALUE {
	long    lVal;
	double  dVal;
} VALUE;

typedef enum _STATE {
	STATE_IDLE,
	STATE_RUNNING = 2,
	// Counts on from the value before it, so this is 3 and the value 1 has no name.
	STATE_DONE,
} STATE, *PSTATE;

typedef enum { MODE_A, MODE_B } MODE;

struct POINT3 { int x; int y; int z; };
struct RANGE
{
	int nFirst;
	int nLast;
};
struct tm g_tm;
struct FORWARD_ONLY;

enum EColor { COLOR_RED, COLOR_GREEN = 5, COLOR_BLUE };
// Each flag is one bit, so they combine with |: read and write together are 3.
enum
{
	FLAG_NONE = 0,
	FLAG_READ = 1,
	FLAG_WRITE = 2,
};
enum class Shape : int { SHAPE_CIRCLE, SHAPE_SQUARE };
enum EColor g_color;

extern int  g_nCount;
extern BOOL WINAPI InitModule(HINSTANCE hInst);
extern LPCSTR GetModuleName
	(int nIndex);
extern void Shutdown(void);

#ifdef __cplusplus
extern "C" {
#endif

int __stdcall ApiOpen(LPCSTR pszName, DWORD dwFlags);
int __stdcall ApiClose(int hHandle);
long ApiRead(int hHandle, void* pBuf, long cb);
extern int ApiExtern(int a);

#ifdef __cplusplus
}
#endif

int g_nTotal;
char g_szBuffer[256];
long g_lFirst, g_lSecond, g_lArray[4];
const char* g_pszTitle = "Title { not a brace }";
int g_nInit =
	42;
int Compute(int a, int b);
void Report(LPCSTR fmt, ...);

#endif // WIN32_TYPES_H
