// MFC-style classes: members, methods with bodies, enumerations in a class,
// forward declarations, inline functions, macros in a class body.
#pragma once

class CDocument;
class CShapeView;

class CShape : public CObject
{
public:
	CShape();
	virtual ~CShape();
	virtual void Draw(CDC* pDC) const;
	// Pure, so a CShape cannot be created itself; a derived class has to override this, as CLine
	// declares.
	virtual BOOL HitTest(CPoint pt) const = 0;
	int GetId() const { return m_nId; }
	void SetId(int nId)
	{
		m_nId = nId;
	}
	void Move(int dx, int dy) { if (dx) { m_rc.OffsetRect(dx, dy); } }
	static CShape* Create(int nType);

	// The values count up from 0: SHAPE_LINE is 1 and SHAPE_RECT is 2.
	enum { SHAPE_NONE = 0, SHAPE_LINE, SHAPE_RECT };
	enum EStyle { STYLE_SOLID, STYLE_DASH };

protected:
	int     m_nId;
	CRect   m_rc;
	COLORREF m_clr, m_clrBack;
	CString m_strName[2];
	std::vector<int> m_points;
};

class CLine:public CShape {
public:
	CLine(CPoint a, CPoint b);
	void Draw(CDC* pDC) const;
	BOOL HitTest(CPoint pt) const;
private:
	CPoint m_a;
	CPoint m_b;
};

template <class T> class CShapeList
{
public:
	void Add(T* p);
	T* GetAt(int i) const;
	int m_nSize;
};

class CShapeDoc : public CDocument
{
	// Run-time creation through this macro calls the constructor without arguments, so that one
	// must stay.
	DECLARE_DYNCREATE(CShapeDoc);
public:
	CShapeDoc();
	BOOL OnNewDocument();
	int m_nShapes;
	enum EMode m_mode;
};

BEGIN_MESSAGE_MAP(CShapeView, CView)
	ON_WM_PAINT()
END_MESSAGE_MAP()

int g_nAfterMap;

inline int Twice(int n) { return n * 2; }
inline CShape::CShape() { m_nId = 0; }
// lo fills the lower 16 bits and hi the upper: Combine(1, 2) gives 0x00020001.
static inline LONG Combine(WORD lo, WORD hi)
{
	return MAKELONG(lo, hi);
}
// Returns NULL while the view has no document. The cast is not checked, so the document must
// really be a CShapeDoc.
AFX_INLINE CShapeDoc* CShapeView::GetDocument()
	{ if (m_pDocument) { return (CShapeDoc*)m_pDocument; }
	return NULL; }
inline bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x; }

int CShapeDoc::s_nDocs;
void CShapeView::OnDraw(CDC* pDC);

int ShapeCount(int nKind)
{
	return nKind;
}
int g_nAfterBody;
int g_nSeen;

class CBroken {
	typedef int T;
	int m_kept;
};
int g_nAfterBroken;

class CWithDefine {
// A macro has no class scope: it holds from here to the end of the translation unit.
#define IN_CLASS 1
	int m_a;
};
int g_nAfterDefine;

class CTree {
	struct Node { Node* pLeft; } m_root, *m_pCursor;
	// i and f share storage, and nothing records which of them was written last.
	union {
		int i;
		float f;
	} m_value[2];
	class CIter;
	friend class CTreeView;
	struct tm* GetTime() const;
	int m_nDepth;
};
