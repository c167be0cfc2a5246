// SampleApp.h : アプリケーションのメイン ヘッダー ファイル
#if !defined(SAMPLEAPP_H_INCLUDED)
#define SAMPLEAPP_H_INCLUDED

#include "resource.h"       // メイン シンボル

#define SAMPLE_VERSION      0x0100
#define SAMPLE_TITLE        "Sample Application"

/////////////////////////////////////////////////////////////////////////////
// CSampleApp:
// このクラスの動作の定義に関しては SampleApp.cpp ファイルを参照してください。
//
class CSampleApp : public CWinApp
{
public:
	CSampleApp();

// オーバーライド
public:
	virtual BOOL InitInstance();
	virtual int ExitInstance();

// インプリメンテーション
	int m_nOpenCount;           // 開いている文書の数
	CString m_strLastFile;      /* 最後に開いたファイル */

	afx_msg void OnAppAbout();
	DECLARE_MESSAGE_MAP()
};

extern CSampleApp theApp;

#endif // !defined(SAMPLEAPP_H_INCLUDED)
