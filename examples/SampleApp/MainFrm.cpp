// MainFrm.cpp : CMainFrame ƒNƒ‰ƒX‚ÌŽÀ‘•
#include "stdafx.h"
#include "SampleApp.h"
#include "MainFrm.h"

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
	CFrameWnd::OnSize(nType, cx, cy);
}
