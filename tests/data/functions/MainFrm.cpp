// MainFrm.cpp : implementation of the CMainFrame class
//

#include "stdafx.h"
#include "Viewer.h"

#include "MainFrm.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

static int CompareNames(const void* a, const void* b);

/////////////////////////////////////////////////////////////////////////////
// CMainFrame

IMPLEMENT_SERIAL(CMainFrame, CFrameWnd, 1)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
	//{{AFX_MSG_MAP(CMainFrame)
	ON_WM_CREATE()
	ON_WM_SIZE()
	ON_COMMAND(ID_VIEW_REFRESH, OnViewRefresh)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

static UINT indicators[] =
{
	ID_SEPARATOR,           // status line indicator
	ID_INDICATOR_CAPS,
	ID_INDICATOR_NUM,
};

/////////////////////////////////////////////////////////////////////////////
// CMainFrame construction/destruction

CMainFrame::CMainFrame()
{
	m_nPanes = 0;
}

CMainFrame::~CMainFrame()
{
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
	if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
		return -1;

	if (!m_wndStatusBar.Create(this) ||
		!m_wndStatusBar.SetIndicators(indicators,
		  sizeof(indicators)/sizeof(UINT)))
	{
		TRACE0("Failed to create status bar\n");
		return -1;      // fail to create
	}

	return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
	if( !CFrameWnd::PreCreateWindow(cs) )
		return FALSE;
	cs.style &= ~FWS_ADDTOTITLE;   /* keep our own title */
	return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CMainFrame diagnostics

#ifdef _DEBUG
void CMainFrame::AssertValid() const
{
	CFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const
{
	CFrameWnd::Dump(dc);
}

#endif //_DEBUG

/////////////////////////////////////////////////////////////////////////////
// CMainFrame message handlers

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
	CFrameWnd::OnSize(nType, cx, cy);
	if (m_wndStatusBar.GetSafeHwnd() != NULL)
	{
		m_wndStatusBar.SetPaneText(0, _T("{ ready }"));
	}
}

void CMainFrame::OnViewRefresh()
{
	CView* pView = GetActiveView();
	if (pView != NULL)
		pView->Invalidate();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo)
{
	return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

extern "C" {
int ViewerHook(int nCode, WPARAM wParam, LPARAM lParam);
}

static int CompareNames(const void* a, const void* b)
{
	return lstrcmp(*(LPCTSTR*)a, *(LPCTSTR*)b);
}

template <class TYPE> void SwapItems(TYPE& a, TYPE& b)
{
	TYPE t = a; a = b; b = t;
}

CString CMainFrame::operator+(const CString& s) const
{
	return m_strTitle + s;
}

void CMainFrame::OnSize(UINT nType, CSize size)
{
}
