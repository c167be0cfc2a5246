// MainFrm.h : CMainFrame クラスのインターフェイス
#pragma once

class CMainFrame : public CFrameWnd
{
protected: // シリアル化からのみ作成します。
	CMainFrame();
	DECLARE_DYNCREATE(CMainFrame)

// 属性
public:
	CStatusBar  m_wndStatusBar;
	CToolBar    m_wndToolBar;

// 操作
public:
	void SetStatusText(LPCTSTR lpszText);
	BOOL IsToolBarVisible() const { return m_wndToolBar.IsWindowVisible(); }

// インプリメンテーション
public:
	virtual ~CMainFrame();
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

// 生成された、メッセージ割り当て関数
protected:
	afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
	afx_msg void OnSize(UINT nType, int cx, int cy);
	DECLARE_MESSAGE_MAP()
};
