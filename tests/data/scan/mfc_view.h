// MyView.h : CMyView クラスの宣言およびインターフェイスの定義をします。
//
/////////////////////////////////////////////////////////////////////////////

#if !defined(AFX_MYVIEW_H__1A2B3C4D_0001_INCLUDED_)
#define AFX_MYVIEW_H__1A2B3C4D_0001_INCLUDED_

#if _MSC_VER > 1000
#pragma once
#endif // _MSC_VER > 1000

#define WM_MYVIEW_REFRESH   (WM_USER + 100)

class CMyView : public CView
{
protected: // シリアライズ機能のみから作成します。
	CMyView();
	DECLARE_DYNCREATE(CMyView)

// アトリビュート
public:
	CMyDoc* GetDocument();

// オペレーション
public:
	int m_nZoom;
	CString m_strTitle, m_strStatus;
	static const int s_nMaxZoom = 8;

// オーバーライド
	// ClassWizard は仮想関数のオーバーライドを生成します。
	//{{AFX_VIRTUAL(CMyView)
	public:
	virtual void OnDraw(CDC* pDC);  // このビューを描画する際にオーバーライドされます。
	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
	//}}AFX_VIRTUAL

// インプリメンテーション
public:
	virtual ~CMyView();
#ifdef _DEBUG
	virtual void AssertValid() const;
	virtual void Dump(CDumpContext& dc) const;
#endif

	int GetZoom() const
		{ return m_nZoom; }
	void SetZoom(int nZoom)
	{
		if (nZoom > 0)
		{
			m_nZoom = nZoom;
		}
	}

// 生成されたメッセージ マップ関数
protected:
	//{{AFX_MSG(CMyView)
	afx_msg void OnSize(UINT nType, int cx, int cy);
	afx_msg void OnTimer(UINT nIDEvent);
	//}}AFX_MSG
	DECLARE_MESSAGE_MAP()
};

#ifndef _DEBUG  // MyView.cpp ファイルがデバッグ環境の時使用されます。
inline CMyDoc* CMyView::GetDocument()
   { return (CMyDoc*)m_pDocument; }
#endif

/////////////////////////////////////////////////////////////////////////////

//{{AFX_INSERT_LOCATION}}
// Microsoft Visual C++ は前行の直前に追加の宣言を挿入します。

#endif // !defined(AFX_MYVIEW_H__1A2B3C4D_0001_INCLUDED_)
