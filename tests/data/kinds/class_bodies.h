/* Sample input that declares class members and file-scope names of several kinds. */
class CView : public CWnd
{
	typedef CWnd Base;
	struct Cache { int n; } m_cache;
	DECLARE_DYNCREATE(CView)
public:
	inline int Width() const { return m_cx; }
	STDMETHOD(Paint)(HDC hdc) PURE;
	int m_cx;
};
extern HWND g_hMain;
int Twice(int n)
{
	return n * 2;
}
void CView::Draw(HDC hdc)
{
}
