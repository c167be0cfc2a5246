// AboutDlg.h : ヘッダー ファイル
//
#pragma once

class CAboutDlg : public CDialog
{
// コンストラクション
public:
	CAboutDlg(CWnd* pParent = NULL);   // 標準のコンストラクタ

// ダイアログ データ
	//{{AFX_DATA(CAboutDlg)
	enum { IDD = IDD_ABOUTBOX };
	CString	m_strVersion;
	BOOL	m_bShowAgain;
	//}}AFX_DATA

	int GetVersion() const;
	void SetVersion(int nVersion);

protected:
	int m_nVersion;
	DECLARE_MESSAGE_MAP()
};

class CSplashWnd;

AFX_INLINE int CAboutDlg::GetVersion() const
	{ return m_nVersion; }
AFX_INLINE void CAboutDlg::SetVersion(int nVersion)
{
	if (nVersion > 0)
	{
		m_nVersion = nVersion;   /* 設定機能*/
	}
}

extern CAboutDlg* g_pAboutDlg;
extern void AFXAPI ShowAboutBox(CWnd* pParent);
