/* sample_api.h : 表示機能の API 宣言 */
#ifndef _SAMPLE_API_H_
#define _SAMPLE_API_H_

#include <windows.h>

#define SAMPLE_VERSION   0x0100
#define SAMPLE_MAKELONG(lo, hi) \
	((LONG)(((WORD)(lo)) | \
	((DWORD)((WORD)(hi))) << 16))
#define SAMPLE_NAME      "表示ソース"

#ifdef __cplusplus
extern "C" {
#endif

/* 構造体の定義。互換のため残す機能*/
typedef struct tagSAMPLEINFO {
	DWORD cbSize;       // 構造体のサイズ
	HWND  hwndOwner;
	TCHAR szName[MAX_PATH];
} SAMPLEINFO, *LPSAMPLEINFO;

typedef enum tagSAMPLEMODE {
	SM_NONE = 0,    /* 表示なし */
	SM_NORMAL,
	SM_DETAIL
} SAMPLEMODE;

enum SAMPLE_FLAGS {
	SF_VISIBLE = 0x0001,  // 表示
	SF_ENABLED = 0x0002,
	SF_DEFAULT = SF_VISIBLE | SF_ENABLED
};

typedef BOOL (CALLBACK *SAMPLEPROC)(HWND, LPARAM);
typedef DWORD SAMPLEID;

extern HINSTANCE g_hSampleInst;
extern BOOL WINAPI SampleInitialize(HINSTANCE hInst);
extern int WINAPI SampleGetCount(void);
int WINAPI SampleShow(HWND hwnd, const SAMPLEINFO* pInfo);
LRESULT CALLBACK SampleWndProc(HWND, UINT, WPARAM, LPARAM);
static const TCHAR g_szClass[] = TEXT("SampleWnd");

#ifdef __cplusplus
}
#endif

#endif /* _SAMPLE_API_H_ */
